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
class MotorcycleCollider : public Component {
  public:
    Rigidbody* rb = nullptr;
    BensinMotor* bensinMotor = nullptr;
    float thresholdFall = 0.f;  // m/s: faster collisions throw the rider off

    // Zones are entered only below this speed (m/s); faster, they are passed without effect.
    static constexpr float kZoneMaxSpeed = 10.f;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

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
    // The number of the motorcycle's colliders inside `zone` after this change.
    int CountTouch(Collider& zone, int change);

    std::vector<ZoneTouch> touching_;
};

}  // namespace narik
