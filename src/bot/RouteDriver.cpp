#include "bot/RouteDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace narik {

namespace {

constexpr float kStraightEnough = 8.f;  // degrees of bend taken at cruising speed
constexpr float kSharpBend = 90.f;
constexpr float kSideRayDegrees = 12.f;
constexpr float kSideRayShare = 0.6f;  // the side rays reach this share of the centre ray

Vec3 Flat(Vec3 v) { return {v.x, 0.f, v.z}; }
float Yaw(Vec3 d) { return std::atan2(d.x, d.z) * math::kRad2Deg; }

// The heading change at corner `i` between the segments into and out of it, degrees 0..180.
float TurnAt(const std::vector<Vec3>& c, std::size_t i) {
    const Vec3 in = Flat(c[i] - c[i - 1]);
    const Vec3 out = Flat(c[i + 1] - c[i]);
    if (in.SqrLength() < 1e-4f || out.SqrLength() < 1e-4f) return 0.f;
    return std::fabs(math::DeltaAngle(Yaw(in), Yaw(out)));
}

}  // namespace

void RouteDriver::SetRoute(const std::vector<Vec3>& corners, bool stopAtEnd) {
    corners_ = corners;
    stopAtEnd_ = stopAtEnd;
    // A route over the mesh hugs the inside of every bend, a hand's width from the wall; a rider
    // swings wide instead, so each bend's corner moves out by up to cornerSwing.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        const Vec3 in = Flat(corners[i] - corners[i - 1]);
        const Vec3 out = Flat(corners[i + 1] - corners[i]);
        const float shortest = std::min(in.Length(), out.Length());
        if (shortest < 1e-3f) continue;
        const Vec3 inward = out.Normalized() - in.Normalized();
        if (inward.SqrLength() < 1e-6f) continue;
        const float swing = std::min(settings_.cornerSwing * std::min(1.f, inward.Length()), shortest * 0.5f);
        corners_[i] = corners[i] - inward.Normalized() * swing;
    }
}

void RouteDriver::NewTrip() {
    bestRemaining_ = -1.f;
    sinceProgress_ = 0.f;
    backOff_ = 0.f;
    atEnd_ = false;
}

float RouteDriver::CornerSpeed(float turnDegrees) const {
    if (turnDegrees <= kStraightEnough) return settings_.cruiseSpeed;
    const float share =
        math::Clamp((turnDegrees - kStraightEnough) / (kSharpBend - kStraightEnough), 0.f, 1.f);
    return math::Lerp(settings_.cruiseSpeed, settings_.sharpCornerSpeed, share);
}

float RouteDriver::SpeedToStopWithin(float metres, float endSpeed) const {
    return std::sqrt(endSpeed * endSpeed + 2.f * settings_.plannedBraking * std::max(0.f, metres));
}

RouteDriver::Projection RouteDriver::Project(Vec3 at) const {
    Projection best;
    best.point = corners_.front();
    float bestDistance = 1e30f;
    const Vec3 p = Flat(at);
    for (std::size_t i = 0; i + 1 < corners_.size(); ++i) {
        const Vec3 a = Flat(corners_[i]);
        const Vec3 ab = Flat(corners_[i + 1]) - a;
        const float lengthSq = ab.SqrLength();
        const float t = lengthSq > 1e-6f ? math::Clamp(Vec3::Dot(p - a, ab) / lengthSq, 0.f, 1.f) : 0.f;
        const Vec3 q = a + ab * t;
        const float d = (p - q).SqrLength();
        if (d < bestDistance) {
            bestDistance = d;
            best.segment = i;
            best.point = q;
        }
    }
    return best;
}

Vec3 RouteDriver::PointAhead(const Projection& from, float metres) const {
    Vec3 at = from.point;
    for (std::size_t i = from.segment + 1; i < corners_.size(); ++i) {
        const Vec3 next = Flat(corners_[i]);
        const float leg = (next - at).Length();
        if (leg >= metres && leg > 1e-4f) return at + (next - at) * (metres / leg);
        metres -= leg;
        at = next;
    }
    return at;
}

float RouteDriver::RemainingFrom(const Projection& from) const {
    float total = 0.f;
    Vec3 at = from.point;
    for (std::size_t i = from.segment + 1; i < corners_.size(); ++i) {
        total += (Flat(corners_[i]) - at).Length();
        at = Flat(corners_[i]);
    }
    return total;
}

float RouteDriver::BendLimit(const Projection& from, float speed) const {
    float limit = settings_.cruiseSpeed;
    // Only the bends within braking reach of the current speed matter.
    const float reach = speed * speed / (2.f * settings_.plannedBraking) + 20.f;
    float along = (Flat(corners_[from.segment + 1]) - from.point).Length();
    for (std::size_t i = from.segment + 1; i + 1 < corners_.size() && along < reach; ++i) {
        limit = std::min(limit, SpeedToStopWithin(along, CornerSpeed(TurnAt(corners_, i))));
        along += (Flat(corners_[i + 1]) - Flat(corners_[i])).Length();
    }
    return limit;
}

float RouteDriver::ObstacleLimit(const Transform& vehicle, Vec3 aimDirection, float speed,
                                 PhysicsWorld& physics) const {
    const Vec3 forward = Flat(vehicle.forward()).Normalized();
    const Vec3 origin =
        vehicle.position() + Vec3{0.f, settings_.rayHeight, 0.f} + forward * settings_.rayStart;
    const float reach = speed * speed / (2.f * settings_.plannedBraking) + settings_.obstacleClearance + 4.f;
    float nearest = 1e30f;
    obstacle_ = nullptr;
    auto look = [&](Vec3 direction, float length, std::uint32_t mask, float clearance) {
        for (const RaycastHit& hit :
             physics.RaycastAll(origin, direction, length, mask, QueryTriggerInteraction::Ignore)) {
            const GameObject* seen = hit.gameObject();
            if (ignored_ && seen && (seen == ignored_ || seen->transform().IsChildOf(ignored_->transform())))
                continue;
            // Room kept is counted off the hit, so every ray plans against the same stopping point.
            const float room = hit.distance - clearance + settings_.obstacleClearance;
            if (room < nearest) nearest = room, obstacle_ = seen;
            return;
        }
    };
    // Traffic and townspeople along the way the route goes...
    const std::uint32_t moving = settings_.obstacleMask & ~layers::Bit(layers::kBuilding);
    look(aimDirection, reach, moving, settings_.obstacleClearance);
    look(Quat::Euler(0.f, kSideRayDegrees, 0.f) * aimDirection, reach * kSideRayShare, moving,
         settings_.obstacleClearance);
    look(Quat::Euler(0.f, -kSideRayDegrees, 0.f) * aimDirection, reach * kSideRayShare, moving,
         settings_.obstacleClearance);
    // ...and anything, walls too, right in front of the wheel: the route passes close to corners,
    // so a wall only counts once it is about to be hit.
    look(forward, settings_.wallClearance + 1.5f, settings_.obstacleMask, settings_.wallClearance);
    if (nearest > 1e29f) return settings_.cruiseSpeed;
    return SpeedToStopWithin(nearest - settings_.obstacleClearance, 0.f) - 1.f;
}

void RouteDriver::WatchProgress(float dt, float speed) {
    if (atEnd_) {
        sinceProgress_ = 0.f;
        return;
    }
    if (bestRemaining_ < 0.f || remaining_ < bestRemaining_ - settings_.progressMetres) {
        bestRemaining_ = remaining_;
        sinceProgress_ = 0.f;
        return;
    }
    // A re-planned route may start farther back; moving along it is progress too.
    if (speed > 1.5f) bestRemaining_ = std::max(bestRemaining_, remaining_ - settings_.progressMetres);
    sinceProgress_ += dt;
}

DriveCommand RouteDriver::Step(const Transform& vehicle, Vec3 velocity, float dt, PhysicsWorld* physics) {
    DriveCommand command;
    if (corners_.size() < 2) {
        atEnd_ =
            !corners_.empty() && Flat(corners_.back() - vehicle.position()).Length() < settings_.arriveRadius;
        command.throttle = -1.f;  // nowhere to go: hold still
        return command;
    }
    const Vec3 forward = Flat(vehicle.forward()).Normalized();
    const float forwardSpeed = Vec3::Dot(velocity, forward);
    const float speed = std::fabs(forwardSpeed);

    const Projection here = Project(vehicle.position());
    remaining_ = RemainingFrom(here);
    atEnd_ = Flat(corners_.back() - vehicle.position()).Length() < settings_.arriveRadius;

    const Vec3 aim = PointAhead(here, settings_.lookAheadBase + settings_.lookAheadPerSpeed * speed);
    Vec3 toAim = Flat(aim - vehicle.position());
    if (toAim.SqrLength() < 1e-4f) toAim = forward;
    const float error = math::DeltaAngle(Yaw(forward), Yaw(toAim));

    WatchProgress(dt, speed);
    if (backOff_ > 0.f) {
        backOff_ -= dt;
        command.steer = backOffSteer_;
        command.throttle = -1.f;
        return command;
    }
    if (sinceProgress_ >= settings_.stuckSeconds) {
        ++stuck_;
        sinceProgress_ = 0.f;
        bestRemaining_ = -1.f;
        backOff_ = settings_.backOffSeconds;
        // Backing up, the nose swings against the steering: steer away from the route to face it.
        backOffSteer_ = error >= 0.f ? -1.f : 1.f;
        command.steer = backOffSteer_;
        command.throttle = -1.f;
        return command;
    }

    command.steer = math::Clamp(error / settings_.fullLockError, -1.f, 1.f);
    float target = BendLimit(here, speed);
    // A heading far off the route wants a slow turn first.
    target = std::min(target, CornerSpeed(std::fabs(error)));
    if (stopAtEnd_) target = std::min(target, atEnd_ ? 0.f : SpeedToStopWithin(remaining_ - 1.f, 0.f));
    if (physics) target = std::min(target, ObstacleLimit(vehicle, toAim.Normalized(), speed, *physics));
    targetSpeed_ = std::max(0.f, target);

    if (forwardSpeed < -0.5f) {
        command.throttle = 1.f;  // rolling back: drive out of it
    } else if (targetSpeed_ < 0.3f) {
        command.throttle = forwardSpeed > 0.05f ? -1.f : 0.f;
    } else if (speed < targetSpeed_ - 0.5f) {
        command.throttle = math::Clamp((targetSpeed_ - speed) / 2.f, 0.35f, 1.f);
    } else if (speed > targetSpeed_ + 1.f) {
        command.throttle = -math::Clamp((speed - targetSpeed_) / 3.f, 0.3f, 1.f);
    } else {
        command.throttle = 0.15f;
    }
    return command;
}

}  // namespace narik
