/*
 * Lets game code configure and push a body whose Bullet counterpart is made and owned elsewhere,
 * in the BodyState that this component shares with PhysicsScene. Enabling registers the component
 * with the scene, and Built then brings pending structure up to date before handing out the Bullet
 * body. Setters for mass, gravity, kinematic mode, constraints and centre of mass store the value
 * and ask for a rebuild through Changed. Velocities, forces and sleep act on the live body
 * directly, and forces given while there is none are dropped.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"

namespace narik {

using detail::FromBt;
using detail::ToBt;

namespace {
// The Bullet body, built first if registration left it pending; null outside a world.
btRigidBody* Built(const std::unique_ptr<detail::BodyState>& s) {
    // State can exist without a scene, because setters create it before the first OnEnable.
    if (!s || !s->scene || !s->registered) return nullptr;
    s->scene->SyncStructure();
    return s->body.get();
}
}  // namespace

Rigidbody::Rigidbody() = default;
// Zero, negative and NaN masses become 1e-4, since Bullet treats a mass of 0 as a static body.
Rigidbody::Rigidbody(float mass) : mass_(mass > 0 ? mass : 1e-4f) {}

// state_ is still alive in this body, so the scene can let go of it before the unique_ptr frees
// it.
Rigidbody::~Rigidbody() {
    if (state_ && state_->scene) state_->scene->Forget(*this);
}

// State made earlier is reused, so a velocity or centre of mass set before enabling is there when
// the scene registers the body.
void Rigidbody::OnEnable() {
    auto* world = engine().service<PhysicsWorld>();
    if (!world) return;
    if (!state_) state_ = std::make_unique<detail::BodyState>();
    state_->scene = &world->scene();
    state_->scene->Register(*this);
}

void Rigidbody::OnDisable() {
    if (state_ && state_->scene) state_->scene->Unregister(*this);
}

// Before the first enable there is no scene to tell, and the new value simply waits in its field.
void Rigidbody::Changed() {
    if (state_ && state_->scene) state_->scene->Rebuild(*this);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated test so that NaN is caught too. Clamping comes before the comparison,
    // so repeating an invalid mass does not cause another rebuild.
    if (!(mass > 0)) mass = 1e-4f;
    if (mass == mass_) return;
    mass_ = mass;
    Changed();
}

void Rigidbody::SetUseGravity(bool value) {
    if (value == useGravity_) return;
    useGravity_ = value;
    Changed();
}

void Rigidbody::SetIsKinematic(bool value) {
    if (value == isKinematic_) return;
    // A body that stops being kinematic starts at rest, as it was held.
    if (!value && state_) state_->velocity = state_->angularVelocity = {};
    isKinematic_ = value;
    Changed();
}

void Rigidbody::SetConstraints(std::uint32_t flags) {
    if (flags == constraints_) return;
    constraints_ = flags;
    Changed();
}

// Without a Bullet body the stored value is returned, so a velocity set before enabling reads
// back.
Vec3 Rigidbody::velocity() const {
    if (btRigidBody* b = Built(state_)) return FromBt(b->getLinearVelocity());
    return state_ ? state_->velocity : Vec3{};
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (!state_) state_ = std::make_unique<detail::BodyState>();
    // Stored before Built is called, because its sync may create the body and the new value should
    // be in place by then. For a kinematic body this is all that happens.
    state_->velocity = v;
    if (btRigidBody* b = Built(state_); b && !isKinematic_) {
        b->setLinearVelocity(ToBt(v));
        // A zero velocity does not wake a sleeping body.
        if (v.SqrLength() > 0) b->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = Built(state_)) return FromBt(b->getAngularVelocity());
    return state_ ? state_->angularVelocity : Vec3{};
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (!state_) state_ = std::make_unique<detail::BodyState>();
    state_->angularVelocity = w;
    if (btRigidBody* b = Built(state_); b && !isKinematic_) {
        b->setAngularVelocity(ToBt(w));
        if (w.SqrLength() > 0) b->activate(true);
    }
}

Vec3 Rigidbody::centerOfMass() const {
    // Called only for its sync, so that a centre computed from the colliders is current when read.
    Built(state_);
    return state_ ? state_->centerOfMass : Vec3{};
}

void Rigidbody::SetCenterOfMass(Vec3 local) {
    if (!state_) state_ = std::make_unique<detail::BodyState>();
    // Equality alone is not enough to skip: setting the value that was just computed must still
    // pin it against later collider changes.
    if (state_->customCenterOfMass && state_->centerOfMass == local) return;
    state_->customCenterOfMass = true;
    state_->centerOfMass = local;
    Changed();
}

void Rigidbody::ResetCenterOfMass() {
    if (!state_ || !state_->customCenterOfMass) return;
    state_->customCenterOfMass = false;
    Changed();
}

Vec3 Rigidbody::worldCenterOfMass() const { return transform().TransformPoint(centerOfMass()); }

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::SetPosition(Vec3 p, bool resetVelocity) {
    // TeleportBody is given no pose, so the transform must hold the new one before the call.
    transform().SetPosition(p);
    if (Built(state_)) state_->scene->TeleportBody(*this, resetVelocity);
}

void Rigidbody::SetRotation(Quat q, bool resetVelocity) {
    transform().SetRotation(q);
    if (Built(state_)) state_->scene->TeleportBody(*this, resetVelocity);
}

void Rigidbody::MovePosition(Vec3 p) {
    if (!isKinematic_ || !Built(state_)) {
        SetPosition(p);
        return;
    }
    // Only a target is recorded, so position() keeps returning the old pose until a step is taken,
    // and a second call before then replaces the first.
    state_->hasTargetPosition = true;
    state_->targetPosition = p;
}

void Rigidbody::MoveRotation(Quat q) {
    if (!isKinematic_ || !Built(state_)) {
        SetRotation(q);
        return;
    }
    state_->hasTargetRotation = true;
    state_->targetRotation = q.Normalized();
}

namespace {
void Apply(btRigidBody& b, float mass, Vec3 v, ForceMode mode, const btVector3* relPos) {
    btVector3 f = ToBt(v);
    bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    // Bullet divides by mass, so the mass-independent modes multiply by it first. With mass 2, an
    // acceleration of 3 becomes a force of 6, and 6 / 2 gives 3 again.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass;
    if (instant) {
        relPos ? b.applyImpulse(f, *relPos) : b.applyCentralImpulse(f);
    } else {
        relPos ? b.applyForce(f, *relPos) : b.applyCentralForce(f);
    }
    // A sleeping body is not integrated, so without this the push would have no effect.
    b.activate(true);
}
}  // namespace

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    btRigidBody* b = Built(state_);
    if (!b || isKinematic_) return;
    Apply(*b, mass_, force, mode, nullptr);
}

void Rigidbody::AddRelativeForce(Vec3 localForce, ForceMode mode) { AddForce(rotation() * localForce, mode); }

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    btRigidBody* b = Built(state_);
    if (!b || isKinematic_) return;
    btVector3 t = ToBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Mass-independent: an angular acceleration, scaled by the body's inertia about its axes.
        btVector3 inv = b->getInvInertiaDiagLocal();
        btMatrix3x3 basis = b->getWorldTransform().getBasis();
        // In Bullet, vector times matrix multiplies by the transpose, which for a rotation is the
        // inverse, so this takes the torque from world to body axes, where the inertia is
        // diagonal.
        btVector3 local = t * basis;
        // Dividing by inverse inertia multiplies by inertia: with an inverse of 0.5, a wanted 3
        // rad/s² needs a torque of 6. An inverse of 0 means the axis cannot turn, so it gets 0
        // instead of a division by zero.
        local = btVector3(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                          inv.z() > 0 ? local.z() / inv.z() : 0);
        t = basis * local;
    }
    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange) {
        b->applyTorqueImpulse(t);
    } else {
        b->applyTorque(t);
    }
    b->activate(true);
}

void Rigidbody::AddRelativeTorque(Vec3 localTorque, ForceMode mode) {
    AddTorque(rotation() * localTorque, mode);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    btRigidBody* b = Built(state_);
    if (!b || isKinematic_) return;
    // Bullet wants the offset from the centre of mass along world axes. Off-centre pushes also add
    // spin, which depends on inertia even in the mass-independent modes.
    btVector3 rel = ToBt(worldPoint) - b->getCenterOfMassPosition();
    Apply(*b, mass_, force, mode, &rel);
}

// Adds the spin's share, angular velocity × offset, to the linear velocity: 2 rad/s about Y at 3 m
// along X adds 6 m/s along -Z. Without a body, spin is left out.
Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
    btRigidBody* b = Built(state_);
    if (!b) return velocity();
    return FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
}

void Rigidbody::Sleep() {
    btRigidBody* b = Built(state_);
    if (!b || isKinematic_) return;
    // Clearing both velocities keeps the old motion from resuming when the body wakes.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Built(state_); b && !isKinematic_) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = Built(state_);
    return b && !isKinematic_ && b->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace narik
