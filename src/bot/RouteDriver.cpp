#include "bot/RouteDriver.h"

#include <algorithm>
#include <cmath>

#include "motorcycle/MotorcycleMovement.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace narik {

namespace {

constexpr float kStraightEnough = 8.f;  // degrees of bend taken at cruising speed
constexpr float kLeftTurnDegrees = 60.f;
constexpr float kRedMemorySeconds = 0.75f;
constexpr float kSharpBend = 90.f;
constexpr float kSideRayDegrees = 12.f;
constexpr float kSideRayShare = 0.6f;        // the side rays reach this share of the centre ray
constexpr float kCrawlSpeed = 1.f;           // m/s: below it a planned speed only creeps
constexpr float kStraightBackSeconds = 2.f;  // of a back-off, taken straight
constexpr float kStandingCarMargin = 0.5f;   // metres kept to one beyond the wall clearance
constexpr float kRoundBeyond = 2.f;          // metres past a blocked point a way round must stay free
constexpr float kRoundOffsets[] = {10.f, -10.f, 20.f, -20.f, 30.f, -30.f, 45.f, -45.f};
constexpr float kPassBeyond = 2.5f;  // metres past a townsperson that must be free to ride round them
constexpr float kPassTooClose = 1.f;
constexpr float kPassSlowBefore = 3.f;  // metres short of a townsperson where the passing speed is reached
constexpr float kCurveLeg = 0.75f;      // metres per ray along a steered curve
constexpr float kBodyHalfLength = 0.85f;
constexpr float kCreepStalled = 0.15f;  // m/s: a creep slower than this has come to a stop
constexpr float kNoGround = RouteSensors::kNoGround;
constexpr float kKerbSidestep = 1.5f;  // metres aside where a route along a pavement's edge finds the road
// A car held behind this long that has not got this far from where it stood is going nowhere, and
// counts as standing until it gets twice as far.
constexpr float kStalledSeconds = 6.f;
constexpr float kStalledMetres = 1.5f;
constexpr float kHeldSpeed = 0.5f;      // m/s: slower, the rider is held
constexpr float kSameSpotMetres = 6.f;  // stuck again within this of the last time is the same spot
constexpr float kBackOffGrowth = 1.5f;  // a back-off at the same spot lasts this much longer
// The third time at the same spot it rides off this far, at this speed, for this long at most,
// along a heading with at least kEscapeRoom metres free.
constexpr int kEscapeAfter = 3;
constexpr float kEscapeMetres = 4.f;
constexpr float kEscapeSpeed = 2.f;
constexpr float kEscapeSeconds = 5.f;
constexpr float kEscapeRoom = 3.f;
constexpr float kEscapeLook = 8.f;
constexpr float kEscapeAligned = 30.f;  // degrees off the heading it rides off along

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
    bestHeadingError_ = 360.f;
    sinceProgress_ = 0.f;
    mode_ = Mode::Ride;
    modeLeft_ = 0.f;
    blocked_ = 0.f;
    stuckHere_ = 0;
    heldBy_.reset();
    heldFor_ = 0.f;
    stalled_.reset();
    sensors_.SetStalled(nullptr);
    passing_.reset();
    sensors_.SetPassing(nullptr);
    EndOvertake();
    shift_ = 0.f;
    atEnd_ = false;
}

float RouteDriver::CornerSpeed(float turnDegrees) const {
    if (turnDegrees <= kStraightEnough) return settings_.cruiseSpeed;
    const float share =
        math::Clamp((turnDegrees - kStraightEnough) / (kSharpBend - kStraightEnough), 0.f, 1.f);
    return math::Lerp(settings_.cruiseSpeed, settings_.sharpCornerSpeed, share);
}

float RouteDriver::BendSpeed(std::size_t corner) const {
    const float turn = TurnAt(corners_, corner);
    float speed = CornerSpeed(turn);
    if (settings_.bendGrip > 0.f && turn > 0.f) {
        // The radius of the arc through the corner, from the shorter of its two chords.
        const float chord = std::min((Flat(corners_[corner]) - Flat(corners_[corner - 1])).Length(),
                                     (Flat(corners_[corner + 1]) - Flat(corners_[corner])).Length());
        const float radius = chord / (turn * math::kDeg2Rad);
        speed = std::min(speed, std::max(settings_.sharpCornerSpeed, std::sqrt(settings_.bendGrip * radius)));
    }
    return speed;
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
        limit = std::min(limit, SpeedToStopWithin(along, BendSpeed(i)));
        along += (Flat(corners_[i + 1]) - Flat(corners_[i])).Length();
    }
    return limit;
}

bool RouteDriver::OnCourse(float sideRayDistance) const {
    return sideRayDistance * std::sin(kSideRayDegrees * math::kDeg2Rad) <= settings_.sideCorridor;
}

GameObject* RouteDriver::PersonAhead(const Transform& vehicle, Vec3 aimDirection, float speed) const {
    const Vec3 origin = vehicle.position() + Vec3{0.f, settings_.rayHeight, 0.f};
    const float reach = std::min(settings_.passLookMetres, speed * speed / (2.f * settings_.plannedBraking) +
                                                               settings_.obstacleClearance + 4.f);
    for (float degrees : {0.f, kSideRayDegrees, -kSideRayDegrees})
        if (auto hit = sensors_.First(origin, Quat::Euler(0.f, degrees, 0.f) * aimDirection, reach,
                                      layers::Bit(layers::kNPC));
            hit && (degrees == 0.f || OnCourse(hit->distance)))
            return hit->object;
    return nullptr;
}

bool RouteDriver::SteerRound(const Transform& vehicle, Vec3 aimDirection, float speed, Vec3& out) const {
    const Vec3 origin = vehicle.position() + Vec3{0.f, settings_.rayHeight, 0.f};
    const float look = settings_.roundLookBase + settings_.roundLookPerSpeed * speed;
    auto blockedAt = [&](Vec3 direction, float length) {
        const Vec3 right{direction.z, 0.f, -direction.x};
        float nearest = 1e30f;
        for (float side : {0.f, -settings_.halfWidth, settings_.halfWidth}) {
            const auto hit = sensors_.First(origin + right * side, direction, length, settings_.obstacleMask);
            // Only what stands still is steered round here; traffic and townspeople have their own rules.
            if (hit && hit->object && (hit->object->layer == layers::kBuilding || hit->standing))
                nearest = std::min(nearest, hit->distance);
        }
        return nearest;
    };
    const float ahead = blockedAt(aimDirection, look);
    if (ahead > 1e29f) return false;
    const float needed = std::min(look, ahead + kRoundBeyond);
    for (float degrees : kRoundOffsets) {
        const Vec3 direction = Quat::Euler(0.f, degrees, 0.f) * aimDirection;
        if (blockedAt(direction, needed) > 1e29f) {
            out = direction;
            return true;
        }
    }
    return false;
}

bool RouteDriver::PassingAim(const Transform& vehicle, Vec3 aimDirection, const GameObject& person,
                             Vec3& out) {
    const Vec3 here = Flat(vehicle.position());
    const Vec3 rel = Flat(person.transform().position()) - here;
    const float along = Vec3::Dot(rel, aimDirection);
    if (along < -0.5f || rel.Length() > settings_.passLookMetres) return false;  // passed, or far off
    const Vec3 right{aimDirection.z, 0.f, -aimDirection.x};
    const float lateral = Vec3::Dot(rel, right);
    if (std::fabs(lateral) >= settings_.passGap && passSide_ == 0.f) {
        out = aimDirection;  // already passing wide of them
        return true;
    }
    const float preferred = passSide_ != 0.f ? passSide_ : (lateral >= 0.f ? -1.f : 1.f);
    const Vec3 lift{0.f, settings_.rayHeight + vehicle.position().y, 0.f};
    for (float side : {preferred, -preferred}) {
        const Vec3 pass =
            here + aimDirection * std::max(along, 1.f) + right * (lateral + side * settings_.passGap);
        const Vec3 beyond = pass + aimDirection * kPassBeyond;
        if (!sensors_.Clear(here + lift, pass + lift, settings_.obstacleMask) ||
            !sensors_.Clear(pass + lift, beyond + lift, settings_.obstacleMask))
            continue;
        passSide_ = side;
        out = (pass - here).Normalized();
        return true;
    }
    return false;
}

float RouteDriver::RoomAlongCurve(const Transform& vehicle, float steer, float speed, float reach) const {
    const Vec3 forward = Flat(vehicle.forward()).Normalized();
    // The curve a wheel steered this far draws (the handlebar's lock narrows with speed).
    const float wheel = steer * MotorcycleMovement::SteeringBandLimit(speed) * math::kDeg2Rad;
    const float curvature = std::tan(wheel) / std::max(settings_.wheelBase, 0.1f);  // 1/m, right +
    Vec3 at = vehicle.position() + Vec3{0.f, settings_.rayHeight, 0.f} + forward * settings_.rayStart;
    float heading = std::atan2(forward.x, forward.z);
    float travelled = 0.f;
    while (travelled < reach) {
        const float leg = std::min(kCurveLeg, reach - travelled);
        const float mid = heading + curvature * leg * 0.5f;
        const Vec3 direction{std::sin(mid), 0.f, std::cos(mid)};
        if (const auto hit = sensors_.First(at, direction, leg, settings_.obstacleMask)) {
            obstacle_ = hit->object;
            obstacleIsWall_ = obstacle_ && (obstacle_->layer == layers::kBuilding || hit->standing);
            return travelled + hit->distance;
        }
        at = at + direction * leg;
        heading += curvature * leg;
        travelled += leg;
    }
    return 1e30f;
}

float RouteDriver::ObstacleLimit(const Transform& vehicle, Vec3 aimDirection, float steer,
                                 float speed) const {
    const Vec3 forward = Flat(vehicle.forward()).Normalized();
    const Vec3 origin =
        vehicle.position() + Vec3{0.f, settings_.rayHeight, 0.f} + forward * settings_.rayStart;
    const float reach = speed * speed / (2.f * settings_.plannedBraking) + settings_.obstacleClearance + 4.f;
    float nearest = 1e30f;
    obstacle_ = nullptr;
    obstacleIsWall_ = false;
    wallGap_ = 1e30f;
    carAhead_.reset();
    // A car standing still is ridden past like a wall, close by; one on the move is given room.
    auto look = [&](Vec3 direction, float length, std::uint32_t mask, bool centre) {
        const auto hit = sensors_.First(origin, direction, length, mask);
        if (!hit) return;
        const bool still = hit->standing;
        if (!centre && (still || !OnCourse(hit->distance))) return;
        const float clearance =
            still ? settings_.wallClearance + kStandingCarMargin : settings_.obstacleClearance;
        // Room kept is counted off the hit, so every ray plans against the same stopping point.
        const float room = hit->distance - clearance + settings_.obstacleClearance;
        if (centre && hit->object && hit->object->layer == layers::kMobil &&
            (!carAhead_ || hit->distance < carAheadDistance_)) {
            carAhead_ = hit->object->ref();
            carAheadSpeed_ = hit->speed;
            carAheadDistance_ = hit->distance;
        }
        if (room < nearest) nearest = room, obstacle_ = hit->object, obstacleIsWall_ = still;
    };
    // Traffic and townspeople along the way the route goes...
    const std::uint32_t moving = settings_.obstacleMask & ~layers::Bit(layers::kBuilding);
    // The car being passed is no obstacle beside the rider, but it still is straight ahead of it.
    const GameObject* passed = overtaking_.get();
    sensors_.SetOvertaking(nullptr);
    look(aimDirection, reach, moving, true);
    sensors_.SetOvertaking(passed);
    look(Quat::Euler(0.f, kSideRayDegrees, 0.f) * aimDirection, reach * kSideRayShare, moving, false);
    look(Quat::Euler(0.f, -kSideRayDegrees, 0.f) * aimDirection, reach * kSideRayShare, moving, false);
    // ...and anything, walls too, along the curve the front wheel is about to draw: the route passes
    // close to corners, so a wall only counts once it is about to be hit, and a wall the heading
    // points at but the turn under way clears does not count at all.
    GameObject* aside = obstacle_;
    const bool asideIsWall = obstacleIsWall_;
    const float curveReach = settings_.wallLookBase + settings_.wallLookPerSpeed * speed;
    const float wall = RoomAlongCurve(vehicle, steer, speed, curveReach);
    wallGap_ = wall < 1e29f && obstacleIsWall_ ? wall - (kBodyHalfLength - settings_.rayStart) : 1e30f;
    if (wall < 1e29f && wall - settings_.wallClearance + settings_.obstacleClearance < nearest) {
        nearest = wall - settings_.wallClearance + settings_.obstacleClearance;
    } else {
        obstacle_ = aside;
        obstacleIsWall_ = asideIsWall;
    }
    if (nearest > 1e29f) return settings_.cruiseSpeed;
    return SpeedToStopWithin(nearest - settings_.obstacleClearance, 0.f) - 1.f;
}

float RouteDriver::LevelBeside(Vec3 at, Vec3 direction, float level) {
    const Vec3 right{direction.z, 0.f, -direction.x};
    for (float side : {-1.f, 1.f}) {
        const float height = sensors_.GroundHeight(at + right * (side * kKerbSidestep));
        if (height > kNoGround && std::fabs(height - level) < settings_.kerbStep) return side;
    }
    return 0.f;
}

float RouteDriver::KerbLimit(const Projection& from, float speed, float groundY) {
    float limit = settings_.cruiseSpeed;
    const float spacing = std::max(settings_.kerbProbeSpacing, 0.25f);
    const float reach = speed * speed / (2.f * settings_.plannedBraking) + 2.f * spacing;
    float previous = groundY;
    Vec3 last = PointAhead(from, 0.f);
    for (float along = spacing; along <= reach; along += spacing) {
        Vec3 at = PointAhead(from, along);
        at.y = groundY;
        const float height = sensors_.GroundHeight(at);
        const Vec3 direction = Flat(at - last).Normalized();
        last = at;
        if (height <= kNoGround) continue;
        const float rise = height - previous;
        if (std::fabs(rise) < settings_.kerbStep) {
            previous = height;
            continue;
        }
        // A route along the edge of a pavement only grazes it: the same level a step aside is the way.
        if (direction.SqrLength() > 0.5f && LevelBeside(at, direction, previous) != 0.f) continue;
        previous = height;
        // The step lies somewhere in the last gap: plan to be slow a gap early.
        const float before = std::max(0.f, along - 2.f * spacing);
        const float over = rise > 0.f ? settings_.kerbUpSpeed : settings_.kerbDownSpeed;
        limit = std::min(limit, SpeedToStopWithin(before, over));
    }
    return limit;
}

bool RouteDriver::TurnsLeftAfter(const Projection& from, float metres) const {
    const Vec3 in = Flat(PointAhead(from, metres + 1.f) - PointAhead(from, metres));
    const float past = metres + settings_.turnLookMetres;
    const Vec3 out = Flat(PointAhead(from, past + 2.f) - PointAhead(from, past));
    if (in.SqrLength() < 1e-6f || out.SqrLength() < 1e-6f) return false;
    return math::DeltaAngle(Yaw(in), Yaw(out)) < -kLeftTurnDegrees;
}

float RouteDriver::RedLightLimit(const Projection& from, float speed, float dt) {
    // A red light waited for that drops out of sight for a moment (swerving round someone) is
    // still there, nearer by the way ridden since.
    if (redAhead_ > 1e29f && holdingForRed_ && redUnseen_ < kRedMemorySeconds) {
        redUnseen_ += dt;
        redAhead_ = lastRedAhead_ - speed * dt;
    } else if (redAhead_ <= 1e29f) {
        redUnseen_ = 0.f;
    }
    if (redAhead_ > 1e29f) {
        holdingForRed_ = throughRed_ = false;
        return settings_.cruiseSpeed;
    }
    lastRedAhead_ = redAhead_;
    if (throughRed_) return settings_.cruiseSpeed;
    // "Belok kiri jalan terus": the turn to the left is free at red.
    if (settings_.leftOnRed && TurnsLeftAfter(from, std::max(0.f, redAhead_))) {
        holdingForRed_ = false;
        return settings_.cruiseSpeed;
    }
    const float room = std::max(0.f, redAhead_);
    if (!holdingForRed_ && speed * speed > 2.f * settings_.hardBraking * room) {
        throughRed_ = true;
        return settings_.cruiseSpeed;
    }
    holdingForRed_ = true;
    return room < 0.3f ? 0.f : SpeedToStopWithin(room, 0.f);
}

bool RouteDriver::RearBlocked(const Transform& vehicle, float gap) const {
    const Vec3 back = Flat(vehicle.forward()).Normalized() * -1.f;
    const Vec3 origin = vehicle.position() + Vec3{0.f, settings_.rayHeight, 0.f};
    return sensors_.First(origin, back, gap + kBodyHalfLength, settings_.obstacleMask).has_value();
}

void RouteDriver::WatchBlocked(float dt, float speed, const Transform& vehicle, float error) {
    // Driving on with nothing seen ahead and not moving: something below the rays holds the front
    // wheel (a townsperson fallen in the road): back off it and come at it from another angle.
    const bool pushing =
        mode_ == Mode::Ride && targetSpeed_ >= kCrawlSpeed && speed < kCreepStalled && !obstacle_;
    pushing_ = pushing ? pushing_ + dt : 0.f;
    if (pushing_ >= settings_.pushingSeconds && settings_.mayBackUp) {
        pushing_ = 0.f;
        ++reverses_;
        reverseFrom_ = vehicle.position();
        Enter(Mode::Reverse, settings_.reverseSeconds, error >= 0.f ? -1.f : 1.f);
        return;
    }
    // Creeping, only a standstill counts: the creep itself is slower than a crawl.
    const bool held =
        mode_ == Mode::Creep ? speed < kCreepStalled : targetSpeed_ < kCrawlSpeed && speed < 0.5f;
    if (obstacleIsWall_ && held && !Queueing())
        blocked_ += dt;
    else
        blocked_ = 0.f;
    if (blocked_ < settings_.blockedSeconds) return;
    blocked_ = 0.f;
    if (!settings_.mayBackUp) return;
    ++reverses_;
    reverseFrom_ = vehicle.position();
    // Backing up, the nose swings against the steering: steer away from the route to face it.
    Enter(Mode::Reverse, settings_.reverseSeconds, error >= 0.f ? -1.f : 1.f);
}

void RouteDriver::WatchProgress(float dt, float speed, float headingError) {
    if (atEnd_) {
        sinceProgress_ = 0.f;
        return;
    }
    // Waiting at a red light is not being stuck.
    if (heldAtRed() && speed < 1.5f) {
        sinceProgress_ = 0.f;
        return;
    }
    const float offHeading = std::fabs(headingError);
    if (bestRemaining_ < 0.f || remaining_ < bestRemaining_ - settings_.progressMetres) {
        bestRemaining_ = remaining_;
        bestHeadingError_ = offHeading;
        sinceProgress_ = 0.f;
        return;
    }
    // Turning round on the spot gets nowhere along the route yet, but every shunt that swings the
    // nose toward it is progress.
    if (offHeading < bestHeadingError_ - settings_.turnProgressDegrees) {
        bestHeadingError_ = offHeading;
        sinceProgress_ = 0.f;
        return;
    }
    // A re-planned route may start farther back; moving along it is progress too.
    if (speed > 1.5f) bestRemaining_ = std::max(bestRemaining_, remaining_ - settings_.progressMetres);
    sinceProgress_ += dt;
}

bool RouteDriver::LaneClear(const Transform& vehicle, Vec3 along, float shift, float metres) const {
    const Vec3 right{along.z, 0.f, -along.x};
    const Vec3 lift{0.f, settings_.rayHeight, 0.f};
    const Vec3 origin = vehicle.position() + lift + right * shift;
    const std::uint32_t traffic =
        layers::Bit(layers::kMobil) | layers::Bit(layers::kNPC) | layers::Bit(layers::kBuilding);
    // Across to the line out there, then along it with both edges of the body and a hand's width.
    if (!sensors_.Clear(vehicle.position() + lift, origin + along * 3.f, traffic)) return false;
    const float edge = settings_.halfWidth + settings_.passRoom;
    for (float side : {0.f, -edge, edge})
        if (sensors_.First(origin + right * side, along, metres, traffic)) return false;
    return true;
}

bool RouteDriver::Queueing() const {
    return settings_.queueBehindCars && queued_ < settings_.queuePatience && obstacle_ &&
           obstacle_->layer == layers::kMobil && obstacleIsWall_;
}

void RouteDriver::EndOvertake() {
    overtaking_.reset();
    sensors_.SetOvertaking(nullptr);
}

void RouteDriver::WatchOvertake(const Transform& vehicle, Vec3 along, float speed, float dt) {
    const float side = settings_.overtakeShift;
    if (GameObject* car = overtaking_.get()) {
        overtakeLeft_ -= dt;
        const float past = Vec3::Dot(Flat(vehicle.position() - car->transform().position()), along);
        const bool lost = !car->activeInHierarchy() || overtakeLeft_ <= 0.f || side == 0.f;
        // Something in the way out there: back in behind.
        const bool blocked = past < 0.f && !LaneClear(vehicle, along, side, 12.f);
        if (lost || blocked || past > settings_.overtakeBeyond) {
            EndOvertake();
            sinceOvertake_ = 0.f;
        }
    } else if ((sinceOvertake_ += dt) >= settings_.overtakeRest && side != 0.f && mode_ == Mode::Ride &&
               carAhead_ && !heldAtRed() && carAheadDistance_ < settings_.overtakeReach &&
               // A car on the move slower than the rider would go, or one standing in the lane a while.
               (carAheadSpeed_ < 0.5f ? queued_ >= settings_.queueBeforePassing
                                      : carAheadSpeed_ + settings_.overtakeSlower <
                                            std::min(settings_.cruiseSpeed, targetSpeed_ + 8.f)) &&
               std::fabs(shift_) < 0.2f && LaneClear(vehicle, along, side, settings_.overtakeLook)) {
        overtaking_ = carAhead_;
        overtakenSpeed_ = carAheadSpeed_;
        sensors_.SetOvertaking(overtaking_.get());
        overtakeLeft_ = settings_.overtakeSeconds;
        ++overtakes_;
    }
    const float wanted = overtaking_ ? side : 0.f;
    // Sideways no faster than a gentle slant at the speed it goes.
    const float step = std::min(settings_.laneChangeRate, 0.25f * speed + 0.5f) * dt;
    shift_ += math::Clamp(wanted - shift_, -step, step);
}

void RouteDriver::GiveUpApproach(const Transform& vehicle, float error) {
    ++stuck_;
    sinceProgress_ = 0.f;
    bestRemaining_ = -1.f;
    const Vec3 at = Flat(vehicle.position());
    const bool again = stuckHere_ > 0 && (at - stuckSpot_).Length() < kSameSpotMetres;
    stuckHere_ = again ? stuckHere_ + 1 : 1;
    if (!again) stuckSpot_ = at;
    // Held here before: the way it tried is shut. Backing off is worth even a light's post taking
    // it for a new entry, and the same back-off again would end where the last one did.
    if (!settings_.mayBackUp && !again) return;
    // Backing off has not got it out twice: ride off the most open way instead.
    if (stuckHere_ >= kEscapeAfter && stuckHere_ % 2 == 1 && sensors_.live() &&
        OpenHeading(vehicle, escapeHeading_)) {
        reverseFrom_ = vehicle.position();
        Enter(Mode::Escape, kEscapeSeconds, 0.f);
        return;
    }
    // Backing up, the nose swings against the steering: steer away from the route to face it; every
    // other time here the other way round.
    float swing = error >= 0.f ? -1.f : 1.f;
    if (again && stuckHere_ % 2 == 0) swing = -swing;
    backOffTotal_ = settings_.backOffSeconds * (again ? kBackOffGrowth : 1.f);
    Enter(Mode::BackOff, backOffTotal_, swing);
}

void RouteDriver::WatchStalled(float dt, float speed) {
    if (GameObject* car = stalled_.get()) {
        // Going again: traffic like any other.
        if (!car->activeInHierarchy() ||
            Flat(car->transform().position() - heldFrom_).Length() > 2.f * kStalledMetres)
            stalled_.reset();
        sensors_.SetStalled(stalled_.get());
        if (stalled_) return;
    }
    GameObject* car = obstacle_ && obstacle_->layer == layers::kMobil ? obstacle_ : nullptr;
    const bool held = car && speed < kHeldSpeed && targetSpeed_ < kCrawlSpeed && !heldAtRed();
    if (!held) {
        heldBy_.reset();
        heldFor_ = 0.f;
        return;
    }
    if (heldBy_.get() != car) {
        heldBy_ = car->ref();
        heldFrom_ = car->transform().position();
        heldFor_ = 0.f;
    }
    heldFor_ += dt;
    if (heldFor_ < kStalledSeconds) return;
    if (Flat(car->transform().position() - heldFrom_).Length() < kStalledMetres) {
        stalled_ = heldBy_;
        sensors_.SetStalled(car);
    } else {
        heldBy_.reset();  // it moves, if slowly: a queue
    }
}

void RouteDriver::Enter(Mode mode, float seconds, float steer) {
    // A back-off with no time to it is over before it starts.
    mode_ = seconds > 0.f ? mode : Mode::Ride;
    modeLeft_ = seconds;
    modeSteer_ = steer;
}

DriveCommand RouteDriver::BackOffStep(const Transform& vehicle, float dt) {
    DriveCommand command;
    modeLeft_ -= dt;
    if (sensors_.live() && RearBlocked(vehicle, settings_.rearGap)) modeLeft_ = 0.f;
    // Straight back out of wherever it wedged itself first, then swinging the nose round.
    const bool straight = modeLeft_ > backOffTotal_ - kStraightBackSeconds;
    command.steer = straight ? 0.f : modeSteer_;
    command.throttle = -1.f;
    if (modeLeft_ <= 0.f) mode_ = Mode::Ride;
    return command;
}

bool RouteDriver::OpenHeading(const Transform& vehicle, Vec3& out) const {
    const Vec3 forward = Flat(vehicle.forward()).Normalized();
    const Vec3 origin = vehicle.position() + Vec3{0.f, settings_.rayHeight, 0.f};
    float best = kEscapeRoom;
    bool found = false;
    // Not straight ahead or behind: those are the ways that got it stuck and the back-offs tried.
    for (float degrees : {45.f, -45.f, 90.f, -90.f, 135.f, -135.f}) {
        const Vec3 direction = Quat::Euler(0.f, degrees, 0.f) * forward;
        const auto hit = sensors_.First(origin, direction, kEscapeLook, settings_.obstacleMask);
        const float room = hit ? hit->distance : kEscapeLook;
        if (room > best) best = room, out = direction, found = true;
    }
    return found;
}

DriveCommand RouteDriver::EscapeStep(const Transform& vehicle, float speed, float dt) {
    DriveCommand command;
    modeLeft_ -= dt;
    const Vec3 forward = Flat(vehicle.forward()).Normalized();
    const float error = math::DeltaAngle(Yaw(forward), Yaw(escapeHeading_));
    const bool behind = std::fabs(error) > 90.f;
    // A heading behind is reached backing up, the nose swinging against the steering.
    command.steer = math::Clamp((behind ? -1.f : 1.f) * error / settings_.fullLockError, -1.f, 1.f);
    command.throttle = behind ? -1.f : (speed < kEscapeSpeed ? 0.5f : 0.f);
    const bool farEnough = Flat(vehicle.position() - reverseFrom_).Length() >= kEscapeMetres;
    const Vec3 nose = vehicle.position() + Vec3{0.f, settings_.rayHeight, 0.f};
    // Swinging round toward the heading, the nose may brush what it turns away from.
    const bool aligned = std::fabs(behind ? 180.f - std::fabs(error) : error) < kEscapeAligned;
    const bool shut =
        sensors_.live() && aligned &&
        (behind ? RearBlocked(vehicle, settings_.rearGap)
                : sensors_.First(nose, forward, kBodyHalfLength + settings_.creepGap, settings_.obstacleMask)
                      .has_value());
    if (farEnough || shut) modeLeft_ = 0.f;
    if (modeLeft_ <= 0.f) {
        mode_ = Mode::Ride;
        command.throttle = 0.f;
    }
    return command;
}

DriveCommand RouteDriver::ReverseStep(const Transform& vehicle, float dt) {
    DriveCommand command;
    modeLeft_ -= dt;
    const bool farEnough = Flat(vehicle.position() - reverseFrom_).Length() >= settings_.reverseMetres;
    if (farEnough || (sensors_.live() && RearBlocked(vehicle, settings_.rearGap))) modeLeft_ = 0.f;
    command.steer = modeSteer_;
    command.throttle = modeLeft_ > 0.f ? -1.f : 0.f;
    if (modeLeft_ <= 0.f) mode_ = Mode::Ride;
    return command;
}

DriveCommand RouteDriver::Step(const Transform& vehicle, Vec3 velocity, float dt, PhysicsWorld* physics) {
    sensors_.Use(physics);
    sensors_.SetPassing(passing_.get());
    sensors_.SetStalled(stalled_.get());
    DriveCommand command;
    if (corners_.size() < 2) {
        atEnd_ =
            !corners_.empty() && Flat(corners_.back() - vehicle.position()).Length() < settings_.arriveRadius;
        command.throttle = -1.f;  // nowhere to go: hold still
        return command;
    }
    const Vec3 forward = Flat(vehicle.forward()).Normalized();
    if (sensors_.live())
        sensors_.SetPavementsAside(settings_.pavementsAside, sensors_.GroundHeight(vehicle.position()));
    const float forwardSpeed = Vec3::Dot(velocity, forward);
    const float speed = std::fabs(forwardSpeed);

    const Projection here = Project(vehicle.position());
    remaining_ = RemainingFrom(here);
    atEnd_ = Flat(corners_.back() - vehicle.position()).Length() < settings_.arriveRadius;

    // Out in the other lane while overtaking: the aim point moves across with the rider.
    const Vec3 along = Flat(PointAhead(here, 1.f) - here.point).SqrLength() > 1e-6f
                           ? Flat(PointAhead(here, 1.f) - here.point).Normalized()
                           : forward;
    if (sensors_.live()) WatchOvertake(vehicle, along, speed, dt);
    const Vec3 aim = PointAhead(here, settings_.lookAheadBase + settings_.lookAheadPerSpeed * speed) +
                     Vec3{along.z, 0.f, -along.x} * shift_;
    Vec3 toAim = Flat(aim - vehicle.position());
    if (toAim.SqrLength() < 1e-4f) toAim = forward;
    float error = math::DeltaAngle(Yaw(forward), Yaw(toAim));
    // How far the heading is off the route itself: pulling out to overtake is no reason to slow.
    const float routeError =
        shift_ == 0.f ? error
                      : math::DeltaAngle(Yaw(forward), Yaw(toAim - Vec3{along.z, 0.f, -along.x} * shift_));

    WatchProgress(dt, speed, error);
    switch (mode_) {
        case Mode::BackOff:
            return BackOffStep(vehicle, dt);
        case Mode::Reverse:
            return ReverseStep(vehicle, dt);
        case Mode::Escape:
            return EscapeStep(vehicle, speed, dt);
        case Mode::Ride:
        case Mode::Creep:
            break;
    }
    if (sinceProgress_ >= settings_.stuckSeconds) {
        GiveUpApproach(vehicle, error);
        if (mode_ == Mode::Escape) return EscapeStep(vehicle, speed, 0.f);
        if (mode_ == Mode::BackOff) {
            command.steer = 0.f;
            command.throttle = -1.f;
            return command;
        }
    }

    // The look-ahead point up on a pavement the route only runs along: aim at the road beside it.
    if (sensors_.live()) {
        const float level = sensors_.GroundHeight(vehicle.position());
        Vec3 probe = aim;
        probe.y = vehicle.position().y;
        const float height = sensors_.GroundHeight(probe);
        if (level > kNoGround && height > kNoGround && std::fabs(height - level) >= settings_.kerbStep) {
            const Vec3 along = toAim.Normalized();
            if (const float side = LevelBeside(probe, along, level); side != 0.f) {
                const Vec3 right{along.z, 0.f, -along.x};
                toAim = Flat(probe + right * (side * kKerbSidestep) - vehicle.position());
                error = math::DeltaAngle(Yaw(forward), Yaw(toAim));
            }
        }
    }

    // A townsperson in the way is ridden round when there is room beside them.
    float passLimit = settings_.cruiseSpeed;
    Vec3 aimDirection = toAim.Normalized();
    if (sensors_.live()) {
        if (!passing_) {
            passSide_ = 0.f;
            if (GameObject* person = PersonAhead(vehicle, aimDirection, speed)) {
                passing_ = person->ref();
                sensors_.SetPassing(person);
            }
        }
        Vec3 around;
        GameObject* person = passing_.get();
        if (person && PassingAim(vehicle, aimDirection, *person, around)) {
            aimDirection = around;
            error = math::DeltaAngle(Yaw(forward), Yaw(around));
            const Vec3 toPerson = Flat(person->transform().position() - vehicle.position());
            const bool touching = toPerson.Length() < kPassTooClose;
            // Down to the passing speed by the time it is beside them, braking as planned, not at once.
            const float ahead = std::max(0.f, Vec3::Dot(toPerson, forward) - kPassSlowBefore);
            // Pressed against them, it edges on at a creep: they step aside for a rider who moves.
            if (passSide_ != 0.f)
                passLimit = touching ? settings_.creepSpeed : SpeedToStopWithin(ahead, settings_.passSpeed);
        } else {
            passing_.reset();
            sensors_.SetPassing(nullptr);
        }
        Vec3 round;
        if (!Queueing() && SteerRound(vehicle, aimDirection, speed, round)) {
            // The wider the swerve, the slower.
            const float swerve = std::fabs(math::DeltaAngle(Yaw(aimDirection), Yaw(round)));
            passLimit = std::min(passLimit, std::max(settings_.roundSpeed, CornerSpeed(2.f * swerve)));
            aimDirection = round;
            error = math::DeltaAngle(Yaw(forward), Yaw(round));
        }
    }

    command.steer = math::Clamp(error / settings_.fullLockError, -1.f, 1.f);
    float target = std::min(passLimit, BendLimit(here, speed));

    // A heading far off the route wants a slow turn first.
    target = std::min(target, CornerSpeed(std::fabs(passLimit < settings_.cruiseSpeed ? error : routeError)));
    if (stopAtEnd_) target = std::min(target, atEnd_ ? 0.f : SpeedToStopWithin(remaining_ - 1.f, 0.f));
    target = std::min(target, RedLightLimit(here, speed, dt));
    // Past a car close beside it, no faster than it goes by much: it may pull out, or someone may
    // step out in front of it.
    if (overtaking_) target = std::min(target, overtakenSpeed_ + settings_.passFasterBy);
    bool creeping = false;
    if (sensors_.live()) {
        const float groundY = sensors_.GroundHeight(vehicle.position());
        if (groundY > kNoGround) target = std::min(target, KerbLimit(here, speed, groundY));
        const float obstacle = ObstacleLimit(vehicle, aimDirection, command.steer, speed);
        // A wall close ahead plans a speed too low to move at all; while the nose still has room and
        // nothing else holds it back, it creeps on, turning, rather than standing before the wall.
        creeping = obstacleIsWall_ && obstacle < settings_.creepSpeed && target >= settings_.creepSpeed &&
                   wallGap_ > settings_.creepGap;
        target = creeping ? settings_.creepSpeed : std::min(target, obstacle);
    }
    mode_ = creeping ? Mode::Creep : Mode::Ride;
    targetSpeed_ = std::max(0.f, target);
    if (sensors_.live()) WatchStalled(dt, speed);
    const bool behindStandingCar = obstacle_ && obstacle_->layer == layers::kMobil && obstacleIsWall_;
    queued_ = behindStandingCar ? queued_ + (speed < 0.5f ? dt : 0.f) : 0.f;
    WatchBlocked(dt, speed, vehicle, error);

    if (forwardSpeed < -0.5f) {
        command.throttle = 1.f;  // rolling back: drive out of it
    } else if (targetSpeed_ < 0.3f) {
        command.throttle = forwardSpeed > 0.05f ? -1.f : 0.f;
    } else if (speed < targetSpeed_ - 0.5f || (speed < kCrawlSpeed && speed < targetSpeed_)) {
        command.throttle = math::Clamp((targetSpeed_ - speed) / 2.f, 0.35f, 1.f);
    } else if (speed > targetSpeed_ + 1.f) {
        command.throttle = -math::Clamp((speed - targetSpeed_) / 3.f, 0.3f, 1.f);
    } else {
        command.throttle = 0.15f;
    }
    return command;
}

}  // namespace narik
