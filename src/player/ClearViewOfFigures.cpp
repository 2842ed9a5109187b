/*
 * On each late update, finds the NPC-layer figures inside a tube from the camera toward the rig's
 * look-at point and switches off their mesh renderers. hidden_ carries the record of who is
 * hidden, and through which renderers, from one frame to the next. Figures no longer found get
 * their renderers back before newly found ones are hidden, and disabling the component gives
 * everything back.
 */
#include "player/ClearViewOfFigures.h"

#include <algorithm>

#include "core/GameLayers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/FreeLookCamera.h"
#include "platform/render/MeshRenderer.h"

namespace narik {

std::vector<GameObject*> ClearViewOfFigures::InTheWay() const {
    std::vector<GameObject*> found;
    PhysicsWorld* physics = engine().service<PhysicsWorld>();
    const Transform* lookAt = rig ? rig->lookAt() : nullptr;
    // An empty result makes LateUpdate show whatever it had hidden, so losing the rig leaves no
    // figure invisible. A radius of zero would also keep the loop below from advancing.
    if (!physics || !lookAt || clearRadius <= 0.f) return found;
    const Vec3 from = transform().position();
    const Vec3 line = lookAt->position() - from;
    // With the defaults and a look-at point 5 m away, reach is 3.5 and the sphere centres fall at
    // 0, 0.7, 1.4, 2.1, 2.8 and 3.5.
    const float reach = line.Length() - keepNearPlayer;
    if (reach <= 0.f) return found;
    const Vec3 along = line.Normalized();
    // Spheres a radius apart along the line cover a tube round it.
    for (float d = 0.f; d <= reach + 1e-3f; d += clearRadius) {
        // Summed float steps can land just past reach; the slack in the loop bound still admits
        // that last step and min pulls it back onto reach.
        const Vec3 at = from + along * std::min(d, reach);
        for (Collider* c : physics->OverlapSphere(at, clearRadius, layers::Bit(layers::kNPC),
                                                  QueryTriggerInteraction::Ignore)) {
            // Colliders on one body count as one figure, and neighbouring spheres overlap, so the
            // same figure can turn up repeatedly and is kept once.
            const Rigidbody* body = c->attachedRigidbody();
            GameObject* figure = body ? &body->gameObject() : &c->gameObject();
            if (std::find(found.begin(), found.end(), figure) == found.end()) found.push_back(figure);
        }
    }
    return found;
}

ClearViewOfFigures::Hidden ClearViewOfFigures::Hide(GameObject& figure) {
    Hidden h{figure.ref(), {}};
    for (MeshRenderer* r : figure.GetComponentsInChildren<MeshRenderer>()) {
        // A renderer that was already off is not recorded, so Show does not switch on something
        // hidden for another reason.
        if (!r->enabled()) continue;
        r->SetEnabled(false);
        h.renderers.push_back(r->RefAs<MeshRenderer>());
    }
    return h;
}

void ClearViewOfFigures::Show(Hidden& hidden) {
    for (Ref<MeshRenderer>& r : hidden.renderers)
        if (MeshRenderer* renderer = r.get()) renderer->SetEnabled(true);
}

bool ClearViewOfFigures::Hides(const GameObject& figure) const {
    return std::any_of(hidden_.begin(), hidden_.end(),
                       [&](const Hidden& h) { return h.figure.get() == &figure; });
}

void ClearViewOfFigures::LateUpdate() {
    const std::vector<GameObject*> now = InTheWay();
    // Those that stepped out of the way are drawn again.
    std::erase_if(hidden_, [&](Hidden& h) {
        // A figure that no longer exists cannot match, so its entry is dropped here too.
        GameObject* figure = h.figure.get();
        if (figure && std::find(now.begin(), now.end(), figure) != now.end()) return false;
        Show(h);
        return true;
    });
    // Without the Hides check a figure that stays in the way would gain another entry every frame.
    for (GameObject* figure : now)
        if (!Hides(*figure)) hidden_.push_back(Hide(*figure));
}

void ClearViewOfFigures::OnDisable() {
    for (Hidden& h : hidden_) Show(h);
    hidden_.clear();
}

}  // namespace narik
