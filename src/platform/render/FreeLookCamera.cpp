/*
 * Works out where a third-person camera sits each frame and turns it toward its pivot. LateUpdate
 * hands the frame time to UpdateRig, which ranges the axes, tells player input from its own
 * writes, swings back behind the target after a quiet spell, then places the camera.
 * DesiredPosition turns the axes into a point on the blended orbits, and a cast from the pivot
 * toward that point shortens the distance when something blocks it. Without a follow target the
 * rig leaves the transform alone.
 */
#include "platform/render/FreeLookCamera.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace narik {

namespace {
// Eases with zero slope at both ends: 0.25 gives 0.15625, 0.5 gives 0.5, and input outside 0 to 1
// sticks at the nearer end.
float Smooth(float t) {
    t = math::Clamp01(t);
    return t * t * (3.f - 2.f * t);
}
float Yaw(Vec3 forward) { return std::atan2(forward.x, forward.z) * math::kRad2Deg; }
}  // namespace

// Keeps a reference to the target's object rather than the Transform pointer, so follow() looks
// the transform up anew on each call. Null clears the target.
void FreeLookCamera::SetFollow(Transform* target) {
    follow_ = target ? target->gameObject().ref() : Ref<GameObject>{};
}
void FreeLookCamera::SetLookAt(Transform* target) {
    lookAt_ = target ? target->gameObject().ref() : Ref<GameObject>{};
}
Transform* FreeLookCamera::follow() const { return follow_ ? &follow_->transform() : nullptr; }
Transform* FreeLookCamera::lookAt() const { return lookAt_ ? &lookAt_->transform() : nullptr; }

float FreeLookCamera::TargetHeading() const {
    Transform* f = follow();
    return f ? Yaw(f->forward()) : 0.f;
}

// Blends two neighbouring rings, with the middle ring at y 0.5 where both halves meet. With the
// default orbits y 0.75 gives t 0.5, so height 3.45 and radius 3.1.
FreeLookCamera::Orbit FreeLookCamera::OrbitAt(float y) const {
    y = math::Clamp01(y);
    const Orbit& high = orbits[0];
    const Orbit& mid = orbits[1];
    const Orbit& low = orbits[2];
    if (y >= 0.5f) {
        float t = (y - 0.5f) * 2.f;
        return {math::LerpUnclamped(mid.height, high.height, t),
                math::LerpUnclamped(mid.radius, high.radius, t)};
    }
    float t = y * 2.f;
    return {math::LerpUnclamped(low.height, mid.height, t), math::LerpUnclamped(low.radius, mid.radius, t)};
}

// The negative radius puts the camera behind the yaw direction. In Target binding the heading is
// added here, so xAxis.value stays relative to the target.
Vec3 FreeLookCamera::DesiredPosition() const {
    Transform* f = follow();
    Vec3 base = f ? f->position() : transform().position();
    float yaw = xAxis.value + (bindingMode == Binding::Target ? TargetHeading() : 0.f);
    Orbit o = OrbitAt(yAxis.value);
    return base + Quat::Euler(0.f, yaw, 0.f) * Vec3{0.f, o.height, -o.radius};
}

// Sweeps a sphere by growing each box by the radius and casting a plain ray at it. The result is
// the nearest hit distance, or nothing when the way is free.
std::optional<float> FreeLookCamera::CastAgainstBuildings(Vec3 origin, Vec3 direction, float maxDistance,
                                                          float radius) {
    // The city's buildings do not move: their boxes are gathered once a second.
    if (buildingsAge_ > 1.f) {
        buildings_.clear();
        for (GameObject* o : engine().FindGameObjectsWithTag(obstacleTag)) {
            Aabb box;
            for (MeshRenderer* r : o->GetComponentsInChildren<MeshRenderer>()) box.Encapsulate(r->bounds());
            if (!box.empty()) buildings_.push_back(box);
        }
        buildingsAge_ = 0.f;
    }
    // One box around the whole sweep rejects far buildings before the costlier ray test.
    Aabb sweep;
    sweep.Encapsulate(origin);
    sweep.Encapsulate(origin + direction * maxDistance);
    sweep.Expand(radius);
    std::optional<float> nearest;
    for (Aabb b : buildings_) {
        if (!b.Intersects(sweep)) continue;
        b.Expand(radius);
        if (b.Contains(origin)) continue;  // the target stands inside (a doorway): ignore this one
        if (auto t = b.IntersectRay(origin, direction, maxDistance); t && (!nearest || *t < *nearest))
            nearest = t;
    }
    return nearest;
}

void FreeLookCamera::UpdateRig(float dt) {
    Transform* f = follow();
    if (!f) return;
    // The first run takes the axes as they stand, so values set up before it do not count as
    // player input.
    if (!initialised_) {
        lastX_ = xAxis.value;
        lastY_ = yAxis.value;
        initialised_ = true;
    }
    // Keep the axes in range.
    if (xAxis.wrap) {
        // The double fmod also brings values below the minimum into range: with -180 to 180, 190
        // becomes -170 and -190 becomes 170.
        float span = xAxis.maxValue - xAxis.minValue;
        if (span > 0.f)
            xAxis.value =
                xAxis.minValue + std::fmod(std::fmod(xAxis.value - xAxis.minValue, span) + span, span);
    } else {
        xAxis.value = math::Clamp(xAxis.value, xAxis.minValue, xAxis.maxValue);
    }
    yAxis.value = math::Clamp(yAxis.value, yAxis.minValue, yAxis.maxValue);

    // Input is any change of the axes made since the rig last wrote them.
    const bool input =
        std::fabs(math::DeltaAngle(lastX_, xAxis.value)) > 1e-4f || std::fabs(lastY_ - yAxis.value) > 1e-5f;
    if (input || !recenterToTargetHeading.enabled) {
        idleTime_ = 0.f;
        recentering_ = false;
    } else {
        idleTime_ += dt;
        // The heading the camera should reach: behind the target (value 0 when bound to it).
        float goal = bindingMode == Binding::World ? TargetHeading() : 0.f;
        if (!recentering_ && idleTime_ >= recenterToTargetHeading.waitTime) {
            recentering_ = true;
            recenterElapsed_ = 0.f;
            // DeltaAngle gives the signed short way round, so the swing back never takes the long
            // way.
            recenterFrom_ = math::DeltaAngle(goal, xAxis.value);
        }
        if (recentering_) {
            recenterElapsed_ += dt;
            float duration = recenterToTargetHeading.recenteringTime;
            // Fraction of the starting offset still left: halfway through the time it is 0.5, and
            // a zero duration jumps straight to the goal.
            float left = duration > 0.f ? 1.f - Smooth(recenterElapsed_ / duration) : 0.f;
            xAxis.value = goal + recenterFrom_ * left;
            if (xAxis.wrap) xAxis.value = math::Repeat360(xAxis.value + 180.f) - 180.f;
        }
    }
    // Recorded after re-centring has written the axis; otherwise the rig's own movement would look
    // like input next frame and stop it.
    lastX_ = xAxis.value;
    lastY_ = yAxis.value;

    Transform* l = lookAt();
    Vec3 pivot = l ? l->position() : f->position();
    Vec3 desired = DesiredPosition();
    Vec3 position = desired;
    if (avoidObstacles) {
        Vec3 offset = desired - pivot;
        float distance = offset.Length();
        if (distance > 1e-4f) {
            Vec3 dir = offset / distance;
            auto cast = [&](Vec3 from, Vec3 along, float reach) {
                return obstacleCast ? obstacleCast(from, along, reach, cameraRadius)
                                    : CastAgainstBuildings(from, along, reach, cameraRadius);
            };
            std::optional<float> hit = cast(pivot, dir, distance);
            if (hit && *hit < distance) {
                position = pivot + dir * *hit;
                // A wall nearer than the least distance still stops the camera (never through it);
                // it rises over the target instead, as far as the ceiling lets it, to keep out of
                // the target's head.
                const float least = std::min(minDistance, distance);
                if (*hit < least) {
                    // Height that restores the least distance by Pythagoras: least 0.6 with a hit
                    // at 0.36 gives a rise of 0.48.
                    float rise = std::sqrt(least * least - *hit * *hit);
                    if (std::optional<float> above = cast(position, Vec3::Up(), rise))
                        rise = std::min(rise, *above);
                    position = position + Vec3::Up() * rise;
                }
            }
        }
    }
    // The age starts huge, so the first building cast gathers the boxes at once.
    buildingsAge_ += dt;
    transform().SetPosition(position);
    Vec3 look = pivot - position;
    if (look.SqrLength() > 1e-8f) transform().SetRotation(Quat::LookRotation(look));
}

// A paused game has scaled time 0, so the rig still places the camera but its timers stand still.
void FreeLookCamera::LateUpdate() { UpdateRig(time().unscaledDeltaTime > 0.f ? time().deltaTime : 0.f); }

}  // namespace narik
