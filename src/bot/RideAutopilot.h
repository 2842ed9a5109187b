#pragma once

#include <optional>
#include <vector>

#include "bot/BotHands.h"
#include "bot/RouteDriver.h"
#include "platform/engine/Component.h"
#include "platform/math/Vec.h"

namespace narik {

class Button;
class NaikMotor;
class Rigidbody;
class Transform;

// One ride along a given route, played the way a player does, through the screen and the axes
// only: it walks the player to the motorcycle, taps the get-on button, rides the route with the
// same route driver as the street's autopilot, stops at the end and taps the get-off button.
// Used by the test street's self-driving variant, soak runs and the end-to-end test.
class RideAutopilot : public Component {
  public:
    enum class Phase { WalkToMotor, Mount, Ride, Stop, Dismount, Done };

    Transform* player = nullptr;
    Transform* motor = nullptr;
    Rigidbody* motorBody = nullptr;
    NaikMotor* naikMotor = nullptr;
    Button* naikButton = nullptr;
    Button* turunButton = nullptr;
    std::vector<Vec3> route;  // points along the lane; the ride ends at the last
    float cruiseSpeed = 13.f;

    Phase phase() const { return phase_; }
    float maxSpeedSeen() const { return maxSpeed_; }
    const RouteDriver& driver() const { return driver_; }

    void Awake() override;
    void Update() override;

  private:
    void Walk();
    void Ride();
    void HoldStill();

    std::optional<BotHands> hands_;
    RouteDriver driver_;
    Phase phase_ = Phase::WalkToMotor;
    float stillTime_ = 0.f;
    float maxSpeed_ = 0.f;
};

}  // namespace narik
