#pragma once

#include "platform/engine/Ref.h"
#include "platform/math/Quat.h"
#include "platform/physics/Collider.h"

namespace narik {

namespace detail {
class WheelPhysics;
}

// Grip of a tyre in one direction: the friction coefficient it reaches at `extremumSlip` and the
// lower one it keeps when sliding past `asymptoteSlip`, both scaled by `stiffness`.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.f;
};

// Suspension spring: `spring` N/m, `damper` N·s/m, `targetPosition` the rest point along the travel
// (0 = fully extended, 1 = fully compressed). The spring carries the body's weight at the rest point.
struct JointSpring {
    float spring = 35000.f;
    float damper = 4500.f;
    float targetPosition = 0.5f;
};

// Where a grounded wheel touches the ground.
struct WheelHit {
    Vec3 point;
    Vec3 normal;
    Vec3 forwardDir;
    Vec3 sidewaysDir;
    float force = 0;         // suspension force, N
    float forwardSlip = 0;   // m/s of slide along the tyre
    float sidewaysSlip = 0;  // m/s of slide across it
    Collider* collider = nullptr;
};

// A suspension wheel of a vehicle body, on a child object of the Rigidbody. It casts a ray from its
// object's position (+ center) down its object's -Y by suspensionDistance + radius, pushes the body
// up with the spring, and drives, brakes and steers through tyre friction at the contact.
// Steer angle in degrees about the body's up axis; a positive angle turns the vehicle right.
class WheelCollider : public Collider {
  public:
    WheelCollider() = default;

    Vec3 center() const { return center_; }
    void SetCenter(Vec3 c) { center_ = c; }
    WheelCollider* asWheel() override { return this; }

    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.2f, 1.f, 0.5f, 0.75f, 1.f};
    float mass = 20.f;  // of the wheel, for its spin
    float wheelDampingRate = 0.25f;
    // How much of the sideways grip rolls the body: 1 applies it at the ground, 0 at the height of
    // the centre of mass. Low values keep cars from tipping and let a motorcycle whose lean the game
    // imposes turn on its tyres instead of spending the grip on roll.
    float rollInfluence = 0.1f;
    float motorTorque = 0.f;  // N·m, positive drives forward
    float brakeTorque = 0.f;  // N·m
    float steerAngle = 0.f;   // degrees, positive turns right

    // Revolutions per minute, positive rolling forward.
    float rpm() const { return rpm_; }
    bool isGrounded() const { return grounded_; }
    bool GetGroundHit(WheelHit& hit) const;
    // World pose of the wheel's visible model: hub position, body rotation × steer × spin.
    void GetWorldPose(Vec3& position, Quat& rotation) const;

  private:
    friend class detail::WheelPhysics;
    Vec3 center_{};
    float rpm_ = 0.f;
    float spin_ = 0.f;         // rad/s
    float spinAngle_ = 0.f;    // degrees
    float compression_ = 0.f;  // m of travel used
    float sprungMass_ = 0.f;
    bool grounded_ = false;
    WheelHit hit_;
    // What the last ground ray of a grounded wheel on a kinematic body saw, and what it depended on:
    // such a wheel pushes nothing, so while neither it nor its ground moves the answer stays the same.
    struct GroundCast {
        bool valid = false;
        unsigned wheelVersion = 0;
        Vec3 center;
        float reach = 0;
        float steer = 0;
        float distance = 0;
        Ref<Collider> ground;
        unsigned groundVersion = 0;
    } lastCast_;
};

}  // namespace narik
