/*
 * Reports a wheel's stored contact and derives its visible pose from the suspension and steering
 * state.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/engine/GameObject.h"

namespace narik {

namespace {
// With 0.3 of suspension and 0.1 compressed, the hub sits 0.2 below the centre.
Vec3 HubPosition(const WheelCollider& w, float compression) {
    const Transform& t = w.transform();
    return t.TransformPoint(w.center()) - t.up() * (w.suspensionDistance - compression);
}
}  // namespace

// Leaves `hit` untouched when airborne.
bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    position = HubPosition(*this, compression_);
    rotation = transform().rotation() * Quat::AngleAxis(steerAngle, Vec3::Up()) *
               Quat::AngleAxis(spinAngle_, Vec3::Right());
}

}  // namespace narik
