/*
 * Plays one trip as a chain of phases: Update runs the current phase's step once a frame, and
 * getting on or off counts as done when the motorcycle's own flag shows it, not when the tap is
 * sent. Input goes out through BotHands, while RouteDriver works out steering and throttle. Route
 * and cruising speed reach the driver as Mount ends, so later changes to those fields do not
 * affect the ride.
 */
#include "bot/RideAutopilot.h"

#include <algorithm>

#include "motorcycle/NaikMotor.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"

namespace narik {

namespace {
constexpr float kStill = 0.3f;         // m/s: stopped
constexpr float kStillSeconds = 0.5f;  // stopped this long at the end: get off
}  // namespace

void RideAutopilot::Awake() { hands_.emplace(engine()); }

void RideAutopilot::Update() {
    if (!player || !motor || !motorBody || !hands_) return;
    maxSpeed_ = std::max(maxSpeed_, motorBody->velocity().Length());
    // A frame in which LiftTap returns true ends here, so no phase acts or changes in it.
    if (hands_->LiftTap(time().deltaTime)) return;
    switch (phase_) {
        case Phase::WalkToMotor:
            Walk();
            break;
        case Phase::Mount:
            hands_->Tap(naikButton);
            if (naikMotor && naikMotor->d_IsNaikMotor) {
                driver_.settings().cruiseSpeed = cruiseSpeed;
                driver_.SetRoute(route, true);
                driver_.NewTrip();
                phase_ = Phase::Ride;
            }
            break;
        case Phase::Ride:
        case Phase::Stop:
            Ride();
            break;
        case Phase::Dismount:
            HoldStill();
            hands_->Tap(turunButton);
            if (naikMotor && !naikMotor->d_IsNaikMotor) phase_ = Phase::Done;
            break;
        case Phase::Done:
            hands_->ReleaseAxes();
            break;
    }
}

void RideAutopilot::Walk() {
    // Up beside the seat until the get-on button shows.
    if (naikButton && naikButton->gameObject().activeInHierarchy()) {
        hands_->ReleaseAxes();
        phase_ = Phase::Mount;
        return;
    }
    hands_->WalkToward(player->position(), motor->position() - motor->right() * 0.9f);
}

void RideAutopilot::Ride() {
    const DriveCommand c =
        driver_.Step(*motor, motorBody->velocity(), time().deltaTime, engine().service<PhysicsWorld>());
    hands_->SetAxes(c.steer, c.throttle);
    if (!driver_.atEnd()) return;
    phase_ = Phase::Stop;
    // A frame at kStill or faster starts the count over. With 0.2 s frames, 0.2, 0.4 and 0.6 pass
    // the limit on the third still frame.
    stillTime_ = motorBody->velocity().Length() < kStill ? stillTime_ + time().deltaTime : 0.f;
    if (stillTime_ > kStillSeconds) phase_ = Phase::Dismount;
}

void RideAutopilot::HoldStill() {
    const float forward = Vec3::Dot(motorBody->velocity(), motor->forward());
    // The route driver backs up with the same -1 throttle, so it is let go once the forward speed
    // is down to kStill.
    hands_->SetAxes(0.f, forward > kStill ? -1.f : 0.f);
}

}  // namespace narik
