#pragma once

#include <cstdint>
#include <vector>

#include "bot/RouteSensors.h"
#include "core/GameLayers.h"
#include "platform/engine/Ref.h"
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
// sharp it is and before each kerb, brakes for what its own rays see ahead (cars, townspeople, and
// walls along the curve the front wheel is steering into), stops at the end when asked to.
// It is in one mode at a time: riding the route; creeping at full lock toward a wall close ahead
// (turning round in a tight spot); reversing a short way off a wall it was held up at, then
// trying the turn again; or, after no progress for a long while (counted as stuck), backing off
// farther, straight first and then swinging the nose round; stuck there yet again, riding off a
// few metres whichever way is the most open, to come at the route afresh.
class RouteDriver {
  public:
    struct Settings {
        float cruiseSpeed = 20.f;
        float sharpCornerSpeed = 3.5f;    // for a right-angle bend and sharper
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
        // m/s² of sideways grip: each bend is also taken no faster than its radius allows (0: by
        // its angle alone, for routes of sharp corners).
        float bendGrip = 0.f;
        float wheelBase = 1.28f;        // metres between the axles, for the curve the wheel steers
        float wallLookBase = 2.5f;      // metres of that curve watched for walls at a standstill
        float wallLookPerSpeed = 0.3f;  // seconds: more of it at speed
        float kerbStep = 0.07f;         // metres of rise or drop that count as a kerb
        float kerbUpSpeed = 5.5f;       // onto a pavement
        float kerbDownSpeed = 8.f;      // off one
        float kerbProbeSpacing = 1.f;   // metres between looks at the ground along the route
        float passGap = 1.5f;           // metres from a townsperson's middle when riding round them
        float passSpeed = 11.f;
        float passLookMetres = 16.f;     // townspeople farther than this are not ridden round yet
        float roundLookBase = 3.f;       // metres ahead where a wall or a parked car is steered round
        float roundLookPerSpeed = 0.5f;  // seconds: farther at speed
        float roundSpeed = 4.f;
        float halfWidth = 0.4f;      // metres either side of the middle the body needs
        float blockedSeconds = 1.f;  // stopped by a wall this long: back off and turn again
        float reverseMetres = 1.8f;  // how far such a back-off goes
        float reverseSeconds = 3.f;  // and how long at most
        float pushingSeconds = 2.f;  // driving on without moving, nothing seen, this long: back off
        // Nosed up to a wall the route turns away from, it creeps on at full lock this fast while
        // the nose has more than creepGap metres before the wall, and backs up until the tail has
        // rearGap metres left: a turn on the spot in a yard, a few shunts at a time.
        float creepSpeed = 0.6f;
        float creepGap = 0.3f;
        float rearGap = 0.25f;
        float turnProgressDegrees = 15.f;  // heading won toward the route that counts as progress
        float stuckSeconds = 10.f;
        float progressMetres = 2.f;  // what counts as progress
        float backOffSeconds = 4.f;
        // Metres to the right (negative: to the left) a slower car ahead is passed at, set for the
        // road being ridden; 0 where no car is passed.
        float overtakeShift = 0.f;
        float passRoom = 0.15f;  // metres kept between the body and the car being passed
        // In a lane among the traffic, a car standing ahead is queued behind for this long before
        // it is ridden round as if parked.
        bool queueBehindCars = false;
        // Riding a lane: townspeople up on the pavements are not in the way, and what the rays
        // either side of straight ahead see counts only within this many metres of the way ahead
        // (the other lane's traffic passes further out).
        bool pavementsAside = false;
        float sideCorridor = 1e30f;
        float queuePatience = 8.f;
        float queueBeforePassing = 2.f;  // seconds behind a standing car before passing it beside it
        float passFasterBy = 6.f;        // m/s faster than the car passed, at most
        // Turns left at a red light without waiting, where the town allows it.
        bool leftOnRed = false;
        float turnLookMetres = 20.f;  // metres past the stop line the route is looked along for that turn
        // m/s² a rider brakes at for a light that turned red close ahead; closer than that allows,
        // it rides on through, as through an amber light.
        float hardBraking = 5.f;
        // Backing up is allowed (not with the nose in a crossing's mouth, where the light's post
        // would take a second passing as a new entry).
        bool mayBackUp = true;
        float overtakeLook = 40.f;     // metres of the other lane that must be clear to pull out
        float overtakeSlower = 2.f;    // m/s the car must be slower than the speed wanted
        float overtakeReach = 20.f;    // metres ahead a car is overtaken from
        float overtakeBeyond = 6.f;    // metres past it before pulling back in
        float overtakeSeconds = 12.f;  // at most, then back in
        float overtakeRest = 1.5f;     // seconds in the lane after one before the next
        float laneChangeRate = 2.5f;   // m/s sideways while pulling out or back in
        std::uint32_t obstacleMask =
            layers::Bit(layers::kMobil) | layers::Bit(layers::kNPC) | layers::Bit(layers::kBuilding);
    };

    RouteDriver() = default;
    explicit RouteDriver(const Settings& settings) : settings_(settings) {}

    enum class Mode { Ride, Creep, Reverse, BackOff, Escape };

    Settings& settings() { return settings_; }

    // The route to follow (a re-planned route of the same trip keeps the stuck watch going).
    void SetRoute(const std::vector<Vec3>& corners, bool stopAtEnd);
    // A new trip: the stuck watch starts over.
    void NewTrip();
    // What the rays look through: the one being picked up is no obstacle.
    void SetIgnored(const GameObject* object) { sensors_.SetIgnored(object); }
    // Metres ahead to where the rider stands for the red light it sees facing it, before the
    // crossing's stop line; a large number when no red light faces it.
    void SetRedLightAhead(float metres) { redAhead_ = metres; }
    // Waiting, or slowing to wait, at a red light.
    bool heldAtRed() const { return redAhead_ < 1e29f && holdingForRed_; }

    // One frame's command for the vehicle at `vehicle` moving at `velocity`.
    DriveCommand Step(const Transform& vehicle, Vec3 velocity, float dt, PhysicsWorld* physics);

    bool atEnd() const { return atEnd_; }
    Mode mode() const { return mode_; }
    bool backingOff() const { return mode_ == Mode::BackOff; }
    // Backing off a wall it nosed up to, without counting itself stuck.
    bool reversing() const { return mode_ == Mode::Reverse; }
    int reverseCount() const { return reverses_; }
    bool passing() const { return static_cast<bool>(passing_); }
    bool overtaking() const { return static_cast<bool>(overtaking_); }
    int overtakeCount() const { return overtakes_; }
    // Metres the rider is out of its lane toward the overtaking side.
    float shift() const { return shift_; }
    // Creeping at full lock toward a wall close ahead, turning round in a tight spot.
    bool creeping() const { return mode_ == Mode::Creep; }
    int stuckCount() const { return stuck_; }
    // How many times running it got stuck at the same spot, and where: a way shut there.
    int stuckHere() const { return stuckHere_; }
    Vec3 stuckSpot() const { return stuckSpot_; }
    // The car in the way that has gone nowhere for a while, now ridden round like a parked one.
    const GameObject* stalledCar() const { return stalled_.get(); }
    float remainingMetres() const { return remaining_; }
    float targetSpeed() const { return targetSpeed_; }
    // What the rays saw nearest on the last step, if anything.
    const GameObject* obstacle() const { return obstacle_; }
    const std::vector<Vec3>& route() const { return corners_; }

    // The speed a bend of `turnDegrees` is taken at.
    float CornerSpeed(float turnDegrees) const;
    // The speed the route's bend at `corner` (an inner corner) is taken at.
    float BendSpeed(std::size_t corner) const;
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
    float ObstacleLimit(const Transform& vehicle, Vec3 aimDirection, float steer, float speed) const;
    // Metres the vehicle can go along the curve its front wheel steers into before a wall, traffic
    // or a townsperson; a large number when the curve is clear within `reach`.
    float RoomAlongCurve(const Transform& vehicle, float steer, float speed, float reach) const;
    // The speed the kerbs within braking reach down the route allow.
    float KerbLimit(const Projection& from, float speed, float groundY);
    // The speed a red light ahead allows: a stop before its line, unless the route turns left
    // there (when the town allows it) or the light turned red too close ahead to stop.
    float RedLightLimit(const Projection& from, float speed, float dt);
    bool TurnsLeftAfter(const Projection& from, float metres) const;
    // -1 or 1 when the ground a step to that side of `at` (across `direction`) is at `level`, else 0.
    float LevelBeside(Vec3 at, Vec3 direction, float level);
    // Something within `gap` metres behind the tail.
    bool RearBlocked(const Transform& vehicle, float gap) const;
    // What a ray either side of straight ahead hit this far off is on the way ahead.
    bool OnCourse(float sideRayDistance) const;
    // The townsperson nearest on the way ahead, if any.
    GameObject* PersonAhead(const Transform& vehicle, Vec3 aimDirection, float speed) const;
    // Which way to aim to ride round `person` with room to spare, or false when neither side is free.
    bool PassingAim(const Transform& vehicle, Vec3 aimDirection, const GameObject& person, Vec3& out);
    // A wall or a standing car close ahead on the way to the aim point: the nearest heading either
    // side that leaves the body room past it, or false when the way is clear or nothing is free.
    bool SteerRound(const Transform& vehicle, Vec3 aimDirection, float speed, Vec3& out) const;
    // Pulls out past a slower car ahead when the other lane is clear, and back in once past it.
    void WatchOvertake(const Transform& vehicle, Vec3 along, float speed, float dt);
    // Nothing in the way of the body moved `shift` metres across, out there and along for `metres`.
    bool LaneClear(const Transform& vehicle, Vec3 along, float shift, float metres) const;
    // A car standing ahead is waited behind, not ridden round, yet.
    bool Queueing() const;
    void EndOvertake();
    // Switches to `mode` for `seconds`, holding `steer` while backing.
    void Enter(Mode mode, float seconds, float steer);
    DriveCommand BackOffStep(const Transform& vehicle, float dt);
    DriveCommand ReverseStep(const Transform& vehicle, float dt);
    DriveCommand EscapeStep(const Transform& vehicle, float speed, float dt);
    // The most open of the headings round the vehicle, or false when none is open enough.
    bool OpenHeading(const Transform& vehicle, Vec3& out) const;
    void WatchProgress(float dt, float speed, float headingError);
    // A car held behind that stirs but goes nowhere comes to count as standing.
    void WatchStalled(float dt, float speed);
    // Got nowhere for long: backs off, and where that happened before, farther, the other way
    // round, and wherever it is (a crossing's mouth too).
    void GiveUpApproach(const Transform& vehicle, float error);
    void WatchBlocked(float dt, float speed, const Transform& vehicle, float error);

    Settings settings_;
    std::vector<Vec3> corners_;
    bool stopAtEnd_ = false;
    bool atEnd_ = false;
    float remaining_ = 0.f;
    float targetSpeed_ = 0.f;
    float bestRemaining_ = -1.f;
    float redAhead_ = 1e30f;
    bool holdingForRed_ = false;
    float lastRedAhead_ = 1e30f;
    float redUnseen_ = 0.f;    // seconds the red light waited for has been out of sight
    bool throughRed_ = false;  // too close to stop when it turned red: on through
    float sinceProgress_ = 0.f;
    float bestHeadingError_ = 360.f;  // degrees: the closest the heading came to the route's
    Mode mode_ = Mode::Ride;
    float modeLeft_ = 0.f;   // seconds of a reverse or back-off left
    float modeSteer_ = 0.f;  // the steering held meanwhile
    float backOffTotal_ = 0.f;
    Vec3 escapeHeading_;
    int stuck_ = 0;
    int stuckHere_ = 0;
    Vec3 stuckSpot_;
    Ref<GameObject> heldBy_;  // the car ahead the rider stands held behind
    float heldFor_ = 0.f;
    Vec3 heldFrom_;  // where that car was when the hold began
    Ref<GameObject> stalled_;
    float blocked_ = 0.f;  // seconds stopped in front of a wall
    float pushing_ = 0.f;  // seconds driving on without moving
    Vec3 reverseFrom_;
    int reverses_ = 0;
    mutable RouteSensors sensors_;
    Ref<GameObject> passing_;     // the townsperson being ridden round
    Ref<GameObject> overtaking_;  // the car being overtaken
    float overtakeLeft_ = 0.f;
    float queued_ = 0.f;  // seconds stopped behind a standing car
    float overtakenSpeed_ = 0.f;
    float sinceOvertake_ = 1e9f;
    float shift_ = 0.f;  // metres right of the route the rider aims now
    int overtakes_ = 0;
    mutable Ref<GameObject> carAhead_;  // a moving car on the way ahead, as the last step saw it
    mutable float carAheadSpeed_ = 0.f;
    mutable float carAheadDistance_ = 0.f;
    float passSide_ = 0.f;  // -1 left of them, 1 right
    mutable GameObject* obstacle_ = nullptr;
    mutable bool obstacleIsWall_ = false;
    mutable float wallGap_ = 1e30f;  // metres from the nose to a wall along the steered curve
};

}  // namespace narik
