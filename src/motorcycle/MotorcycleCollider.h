#pragma once

#include <vector>

#include "core/EnumIconType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace narik {

class BensinMotor;
class Rigidbody;

// The motorcycle's contacts with the city. Riding slowly into the filling station's or the
// workshop's zone stops the motorcycle there and opens that place's panel; riding out closes it.
// Passing a traffic light's post tells the light. Hitting a building, a car or a pedestrian costs a
// ride in progress crash points, and above `thresholdFall` throws the rider off with a crash sound
// and damages the engine.
class MotorcycleCollider : public Component {
  public:
    Rigidbody* rb = nullptr;
    BensinMotor* bensinMotor = nullptr;
    float thresholdFall = 0.f;  // m/s: faster collisions throw the rider off

    // Zones are entered only below this speed (m/s); faster, they are passed without effect.
    static constexpr float kZoneMaxSpeed = 10.f;

    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    // Hits on buildings, cars and pedestrians so far, and those of them above `thresholdFall`.
    int hits() const { return hits_; }
    int crashes() const { return crashes_; }

  private:
    // The motorcycle meets a zone with more than one of its colliders (the body, the reach box): a
    // zone counts as entered with the first and left with the last.
    struct ZoneTouch {
        Ref<Collider> zone;
        int colliders = 0;
    };
    bool Ridden() const;
    float Speed() const;
    void EnterZone(Collider& zone, EnumIconType place);
    void LeaveZone(EnumIconType place);
    void PassLight(Collider& post);
    void Crash(float speed);
    // The number of the motorcycle's colliders inside `zone` after this change.
    int CountTouch(Collider& zone, int change);

    std::vector<ZoneTouch> touching_;
    // The body's speed as the last physics step began: a contact reports after the step, when the
    // blow has already taken the speed off.
    float speedBeforeStep_ = 0.f;
    int hits_ = 0;
    int crashes_ = 0;
};

}  // namespace narik
