#pragma once

// The wheels of the physics scene's bodies: each wheel's ground ray, its suspension, its tyre's grip
// and what it reports. Internal to this folder, like PhysicsScene.h.

#include <vector>

#include "platform/physics/PhysicsQueries.h"

namespace narik {

class Rigidbody;
class WheelCollider;

namespace detail {

class PhysicsScene;

class WheelPhysics {
  public:
    explicit WheelPhysics(PhysicsScene& scene) : scene_(scene) {}

    // How the body's weight rests on its wheels, found again whenever the body is built.
    void ComputeSprungMasses(Rigidbody& rb);
    // One step of the body's wheels, before the world steps.
    void Update(Rigidbody& rb, float dt);

  private:
    bool CastKinematicWheel(Rigidbody& rb, WheelCollider& w, float reach, RaycastHit& hit);

    PhysicsScene& scene_;
    // The ground rays of one body's wheels and their answers, kept between steps.
    std::vector<RaySpec> rays_;
    std::vector<RayAnswer> answers_;
};

}  // namespace detail
}  // namespace narik
