#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/math/Quat.h"
#include "platform/physics/PhysicsTypes.h"

namespace narik {

namespace detail {
struct BodyState;
class PhysicsScene;
}  // namespace detail

// A rigid body moved by the physics world. Its shape is the compound of the colliders on its object
// and its children (down to the next Rigidbody). The transform follows the body after every physics
// step; moving the transform from code teleports the body (keeping its velocity). A body at rest goes
// to sleep and wakes when touched, pushed or moved.
class Rigidbody : public Component {
  public:
    Rigidbody();
    explicit Rigidbody(float mass);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    // Linear and angular drag: each step the velocity loses drag × step of itself.
    float drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    // A kinematic body is moved only by code (MovePosition or its transform) and pushes others.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    std::uint32_t constraints() const { return constraints_; }
    void SetConstraints(std::uint32_t flags);

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(Vec3 w);
    // Local to the body's object. Computed from the colliders until set; ResetCenterOfMass returns to that.
    Vec3 centerOfMass() const;
    void SetCenterOfMass(Vec3 local);
    void ResetCenterOfMass();
    Vec3 worldCenterOfMass() const;

    // Pose of the body (its object's world pose). Setting it teleports: velocities are kept unless
    // `resetVelocity`.
    Vec3 position() const;
    Quat rotation() const;
    void SetPosition(Vec3 p, bool resetVelocity = false);
    void SetRotation(Quat q, bool resetVelocity = false);
    // For kinematic bodies: where the body goes in the next step, pushing what it meets on the way.
    // On a non-kinematic body these teleport.
    void MovePosition(Vec3 p);
    void MoveRotation(Quat q);

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    Vec3 GetPointVelocity(Vec3 worldPoint) const;

    // Drawn between its last two physics steps, so it moves smoothly at any frame rate (the
    // physics world must have interpolation on: windows do, headless runs do not). Between frames
    // its transform shows the drawn pose; the physics steps work on the stepped one.
    bool interpolate() const { return interpolate_; }
    void SetInterpolate(bool value) { interpolate_ = value; }

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    // Engine-internal: the physics world's bookkeeping for this body.
    detail::BodyState* internalState() const { return state_.get(); }

  private:
    friend class detail::PhysicsScene;
    void Changed();  // mass properties or flags changed

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool interpolate_ = false;
    std::uint32_t constraints_ = kConstraintNone;
    std::unique_ptr<detail::BodyState> state_;
};

}  // namespace narik
