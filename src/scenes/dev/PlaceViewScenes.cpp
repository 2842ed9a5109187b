#include "scenes/dev/PlaceViewScenes.h"

#include <utility>

#include "motorcycle/NaikMotor.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/FreeLookCamera.h"
#include "scenes/GameScenes.h"
#include "scenes/kota/KotaLoading.h"
#include "scenes/kota/KotaScene.h"
#include "scenes/rumah/RumahScene.h"
#include "scenes/rumah/SleepUi.h"

namespace narik {

namespace {

// Gets on the scooter parked beside the station (or the workshop) and rolls it into the zone.
class StationVisit : public Component {
  public:
    NaikMotor* naik = nullptr;
    Transform* motor = nullptr;
    Transform* zone = nullptr;

    void Update() override {
        elapsed_ += time().deltaTime;
        if (step_ == 0 && elapsed_ > 0.3f) {
            naik->NaikButton();
            ++step_;
        } else if (step_ == 1 && elapsed_ > 0.6f) {
            const Vec3 at = zone->position();
            motor->SetPosition({at.x, 0.1f, at.z});
            ++step_;
        }
    }

  private:
    float elapsed_ = 0.f;
    int step_ = 0;
};

void Visit(Engine& e, const KotaRefs& refs, const char* tag) {
    GameObject* station = e.FindWithTag(tag);
    if (!station) return;
    const Vec3 zone = station->transform().position();
    // Parked on the forecourt past the end of the zone, along its long side, the driver beside it.
    const auto* box = station->GetComponent<BoxCollider>();
    const Vec3 size = box ? box->size() : Vec3{24.f, 3.f, 12.f};
    const Vec3 along = size.x >= size.z ? Vec3{size.x / 2 + 4.f, 0, 0} : Vec3{0, 0, size.z / 2 + 4.f};
    Transform& motor = refs.motor.root->transform();
    motor.SetPosition(Vec3{zone.x, 0.1f, zone.z} + along);
    refs.playerTransform->SetPosition(motor.TransformPoint({0.9f, 0.f, -0.3f}));
    auto& visit = e.CreateObject("KunjunganSPBU").AddComponent<StationVisit>();
    visit.naik = refs.player.naikMotor;
    visit.motor = &motor;
    visit.zone = &station->transform();
}

// The room's player standing at `at` facing `yaw`, the camera behind.
void StandAt(const RumahRefs& refs, Vec3 at, float yaw) {
    refs.player.root->transform().SetPositionAndRotation(at, Quat::Euler(0, yaw, 0));
    refs.controls.rig->xAxis.value = yaw;
    refs.controls.rig->Snap();
}

// On foot in the middle of the place's area, facing its building, so its interaction button shows.
void StandAt(const KotaRefs& refs, city::PlaceKind kind) {
    for (const city::Place& place : refs.layout->places) {
        if (place.kind != kind) continue;
        const Vec2 c = place.zone.Centre();
        const float yaw = place.yaw + 180.f;
        refs.playerTransform->SetPositionAndRotation({c.x, place.position.y, c.y}, Quat::Euler(0, yaw, 0));
        refs.controls.rig->xAxis.value = yaw;
        refs.controls.rig->Snap();
        return;
    }
}

}  // namespace

void RegisterPlaceViewScenes(Engine& engine) {
    engine.RegisterScene("KotaSPBU", KotaPreparation(engine), [](Engine& e, std::any& prepared) {
        const KotaRefs refs = BuildPreparedKota(e, prepared);
        AddKotaScreens(e, refs);
        Visit(e, refs, "SPBU");
    });
    engine.RegisterScene("KotaBengkel", KotaPreparation(engine), [](Engine& e, std::any& prepared) {
        const KotaRefs refs = BuildPreparedKota(e, prepared);
        AddKotaScreens(e, refs);
        Visit(e, refs, "Bengkel");
    });
    for (auto [name, kind] :
         {std::pair{"KotaWarteg", city::PlaceKind::Warteg}, std::pair{"KotaBank", city::PlaceKind::Bank},
          std::pair{"KotaIbuKos", city::PlaceKind::IbuKos}}) {
        const city::PlaceKind at = kind;
        engine.RegisterScene(name, KotaPreparation(engine), [at](Engine& e, std::any& prepared) {
            const KotaRefs refs = BuildPreparedKota(e, prepared);
            AddKotaScreens(e, refs);
            StandAt(refs, at);
        });
    }
    engine.RegisterScene("RumahKasur", [](Engine& e) {
        const RumahRefs refs = BuildGameRumah(e);
        // Beside the bed, facing it, inside its trigger.
        const Vec3 bed = refs.kasur->transform().position();
        StandAt(refs, {bed.x + 0.5f, 0.f, bed.z - 0.6f}, 300.f);
    });
    engine.RegisterScene("RumahLemari", [](Engine& e) {
        const RumahRefs refs = BuildGameRumah(e);
        // In front of the wardrobe, inside its trigger, facing it.
        const Vec3 wardrobe = refs.lemari->transform().position();
        StandAt(refs, {wardrobe.x, 0.f, wardrobe.z - 0.3f}, 90.f);
    });
}

}  // namespace narik
