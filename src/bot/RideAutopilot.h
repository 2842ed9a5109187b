#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Vec.h"

namespace narik {

class Button;
class NaikMotor;
class Rigidbody;
class Transform;

// A driver that plays the way a player does, through the keyboard and the pointer only: it walks
// the player to the motorcycle with the arrow keys, taps the get-on button, rides along a route
// with the arrow keys (easing off before each bend), stops at the end and taps the get-off button.
// Used by the test street's self-driving variant, soak runs and the end-to-end test.
class RideAutopilot : public Component {
  public:
    enum class Phase { WalkToMotor, Mount, Ride, Stop, Dismount, Done };

    Transform* player = nullptr;
    Transform* motor = nullptr;
    Rigidbody* motorBody = nullptr;
    Transform* camera = nullptr;
    NaikMotor* naikMotor = nullptr;
    Button* naikButton = nullptr;
    Button* turunButton = nullptr;
    std::vector<Vec3> route;  // points along the lane; the ride ends at the last
    float cruiseSpeed = 13.f;
    float cornerSpeed = 6.f;
    float lookAhead = 7.f;

    Phase phase() const { return phase_; }
    int routeIndex() const { return index_; }
    float maxSpeedSeen() const { return maxSpeed_; }

    void Update() override;

  private:
    void Walk();
    void Ride(bool stopping);
    void Tap(Button* button);
    void HoldKey(int key, bool down);
    void ReleaseAll();
    float TargetSpeed() const;
    Vec3 LookAheadPoint(Vec3 from);

    Phase phase_ = Phase::WalkToMotor;
    int index_ = 0;
    bool tapping_ = false;
    float stillTime_ = 0.f;
    float maxSpeed_ = 0.f;
    bool held_[4] = {};  // up, down, left, right
};

}  // namespace narik
