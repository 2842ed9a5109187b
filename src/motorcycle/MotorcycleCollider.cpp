#include "motorcycle/MotorcycleCollider.h"

#include <algorithm>

#include "core/CanvasManager.h"
#include "motorcycle/BensinMotor.h"
#include "motorcycle/NaikMotor.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace narik {

namespace {

constexpr const char* kSpbuTag = "SPBU";
constexpr const char* kBengkelTag = "Bengkel";

}  // namespace

bool MotorcycleCollider::Ridden() const {
    return bensinMotor && bensinMotor->naikMotor && bensinMotor->naikMotor->d_IsNaikMotor;
}

float MotorcycleCollider::Speed() const { return rb ? rb->velocity().Length() : 0.f; }

int MotorcycleCollider::CountTouch(Collider& zone, int change) {
    std::erase_if(touching_, [](const ZoneTouch& t) { return !t.zone; });
    auto it = std::find_if(touching_.begin(), touching_.end(),
                           [&zone](const ZoneTouch& t) { return t.zone.get() == &zone; });
    if (it == touching_.end()) {
        if (change <= 0) return 0;
        touching_.push_back({zone.RefAs<Collider>(), 0});
        it = touching_.end() - 1;
    }
    it->colliders = std::max(0, it->colliders + change);
    const int now = it->colliders;
    if (now == 0) touching_.erase(it);
    return now;
}

void MotorcycleCollider::OnTriggerEnter(Collider& other) {
    const bool spbu = other.gameObject().CompareTag(kSpbuTag);
    const bool bengkel = other.gameObject().CompareTag(kBengkelTag);
    if (!spbu && !bengkel) return;
    if (CountTouch(other, +1) != 1) return;
    if (spbu) EnterZone(other, EnumIconType::MiniFuel);
    if (bengkel) EnterZone(other, EnumIconType::Bengkel);
}

void MotorcycleCollider::OnTriggerExit(Collider& other) {
    const bool spbu = other.gameObject().CompareTag(kSpbuTag);
    const bool bengkel = other.gameObject().CompareTag(kBengkelTag);
    if (!spbu && !bengkel) return;
    if (CountTouch(other, -1) != 0) return;
    if (spbu) LeaveZone(EnumIconType::MiniFuel);
    if (bengkel) LeaveZone(EnumIconType::Bengkel);
}

void MotorcycleCollider::EnterZone(Collider& zone, EnumIconType place) {
    if (!Ridden() || Speed() >= kZoneMaxSpeed) return;
    // A place whose panel the scene has not got (the workshop, until it opens) does not stop anyone.
    if (!CanvasManager::instance || !CanvasManager::instance->HasPanel(place, EnumPanelUI::Utama)) return;
    const Vec3 centre = zone.transform().position();
    const Vec3 at = transform().position();
    transform().SetPosition({centre.x, at.y, centre.z});
    bensinMotor->StopMotor(place);
}

void MotorcycleCollider::LeaveZone(EnumIconType place) {
    if (!Ridden()) return;
    // Riding off with the pump still running would go on charging for fuel that no longer flows
    // into anything, with the panel and its stop button gone: the pump stops at the zone's edge.
    if (place == EnumIconType::MiniFuel && bensinMotor->isFilling) bensinMotor->StopFilling();
    if (CanvasManager::instance) CanvasManager::instance->SetPanel(place, EnumPanelUI::Utama, false);
}

}  // namespace narik
