#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Layers.h"
#include "platform/math/Vec.h"

namespace narik {

class GameObject;
class PhysicsWorld;
class Transform;

// What the driver asks of the motorcycle this frame, as the axes read it: steer -1 (left) .. 1
// (right); throttle 0..1 drives, below 0 brakes and, once stopped, backs up.
struct DriveCommand {
    float steer = 0.f;
    float throttle = 0.f;
};

// Rides a two-wheeler along a list of route corners the way a careful rider does: aims at a point
// a little way down the route (farther the faster it goes), eases off before each bend by how
// sharp it is, brakes for what its own rays see ahead (cars, townspeople, walls), stops at the
// end when asked to, and, when it has made no progress for a while, backs off and tries again.
class RouteDriver {
  public:
    struct Settings {
        float cruiseSpeed = 13.f;
        float sharpCornerSpeed = 4.5f;    // for a right-angle bend and sharper
        float plannedBraking = 3.f;       // m/s² the speed plan counts on
        float lookAheadBase = 2.5f;       // metres
        float lookAheadPerSpeed = 0.35f;  // seconds: more look-ahead at speed
        float fullLockError = 30.f;       // degrees of heading error worth full steering
        float arriveRadius = 5.f;         // the end counts as reached within this, metres
        float obstacleClearance = 4.f;    // metres kept to traffic and townspeople
        float wallClearance = 1.f;        // metres kept to walls straight ahead
        float rayHeight = 0.7f;
        float rayStart = 0.4f;     // metres ahead of the motorcycle's centre, inside its own length
        float cornerSwing = 2.5f;  // metres a bend's corner moves away from the wall it hugs
        float stuckSeconds = 10.f;
        float progressMetres = 2.f;  // what counts as progress
        float backOffSeconds = 4.f;
        std::uint32_t obstacleMask =
            layers::Bit(layers::kMobil) | layers::Bit(layers::kNPC) | layers::Bit(layers::kBuilding);
    };

    RouteDriver() = default;
    explicit RouteDriver(const Settings& settings) : settings_(settings) {}

    Settings& settings() { return settings_; }

    // The route to follow (a re-planned route of the same trip keeps the stuck watch going).
    void SetRoute(const std::vector<Vec3>& corners, bool stopAtEnd);
    // A new trip: the stuck watch starts over.
    void NewTrip();
    // What the rays look through: the one being picked up is no obstacle.
    void SetIgnored(const GameObject* object) { ignored_ = object; }

    // One frame's command for the vehicle at `vehicle` moving at `velocity`.
    DriveCommand Step(const Transform& vehicle, Vec3 velocity, float dt, PhysicsWorld* physics);

    bool atEnd() const { return atEnd_; }
    bool backingOff() const { return backOff_ > 0.f; }
    int stuckCount() const { return stuck_; }
    float remainingMetres() const { return remaining_; }
    float targetSpeed() const { return targetSpeed_; }
    // What the rays saw nearest on the last step, if anything.
    const GameObject* obstacle() const { return obstacle_; }
    const std::vector<Vec3>& route() const { return corners_; }

    // The speed a bend of `turnDegrees` is taken at.
    float CornerSpeed(float turnDegrees) const;
    // The highest speed from which `metres` of planned braking reach `endSpeed`.
    float SpeedToStopWithin(float metres, float endSpeed) const;

  private:
    struct Projection {
        std::size_t segment = 0;  // from corner segment to segment + 1
        Vec3 point;
    };
    Projection Project(Vec3 at) const;
    Vec3 PointAhead(const Projection& from, float metres) const;
    float RemainingFrom(const Projection& from) const;
    float BendLimit(const Projection& from, float speed) const;
    float ObstacleLimit(const Transform& vehicle, Vec3 aimDirection, float speed,
                        PhysicsWorld& physics) const;
    void WatchProgress(float dt, float speed);

    Settings settings_;
    std::vector<Vec3> corners_;
    bool stopAtEnd_ = false;
    bool atEnd_ = false;
    float remaining_ = 0.f;
    float targetSpeed_ = 0.f;
    float bestRemaining_ = -1.f;
    float sinceProgress_ = 0.f;
    float backOff_ = 0.f;
    float backOffSteer_ = 0.f;
    int stuck_ = 0;
    const GameObject* ignored_ = nullptr;
    mutable const GameObject* obstacle_ = nullptr;
};

}  // namespace narik
