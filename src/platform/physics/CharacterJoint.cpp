/*
 * Turns each enabled CharacterJoint into a Bullet cone-twist constraint and takes it down again.
 * Enabling lists the joint with the scene and raises jointsPending_; SyncJoints then builds a
 * constraint for each listed joint whose two bodies both exist. Releasing drops the constraint but
 * keeps the joint listed, while disabling or destroying the joint also takes it off the list.
 */
#include "platform/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace narik {

namespace detail {

JointState::JointState() = default;
JointState::~JointState() = default;

namespace {
constexpr float kDeg2Rad = 3.14159265f / 180.f;

// The rotation that turns Bullet's twist axis (X) onto `axis`.
Quat TwistFrame(Vec3 axis) {
    const Vec3 x{1.f, 0.f, 0.f};
    const Vec3 a = axis.Normalized();
    const Vec3 cross = Vec3::Cross(x, a);
    const float dot = Vec3::Dot(x, a);
    // The cross product vanishes when the axis lies along X and gives no rotation axis, so +X
    // needs no turn and -X gets a half turn about Y.
    if (cross.SqrLength() < 1e-10f)
        return dot > 0 ? Quat::Identity() : Quat::AngleAxis(180.f, {0.f, 1.f, 0.f});
    // The default axis (0, -1, 0) gives dot 0 and cross (0, 0, -1): 90 degrees about -Z, which
    // takes X to -Y. The clamp keeps rounding from pushing acos out of its domain.
    return Quat::AngleAxis(std::acos(std::clamp(dot, -1.f, 1.f)) / kDeg2Rad, cross.Normalized());
}

// A body's frame: its object's pose moved to the centre of mass.
btTransform FrameOf(Vec3 localPoint, Quat localRotation, Vec3 centerOfMass) {
    return btTransform(ToBt(localRotation), ToBt(localPoint - centerOfMass));
}
}  // namespace

void PhysicsScene::Register(CharacterJoint& joint) {
    if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
    jointsPending_ = true;
}

void PhysicsScene::Unregister(CharacterJoint& joint) {
    Release(joint);
    std::erase(joints_, &joint);
}

void PhysicsScene::Release(CharacterJoint& joint) {
    JointState& s = *joint.state_;
    if (!s.constraint) return;
    // Bullet's world holds a plain pointer to the constraint, so it has to leave the world before
    // reset() frees it.
    world_->removeConstraint(s.constraint.get());
    s.constraint.reset();
    s.a = s.b = nullptr;
}

void PhysicsScene::ReleaseJointsOf(const btRigidBody* body) {
    for (CharacterJoint* joint : joints_) {
        JointState& s = *joint->state_;
        if (s.constraint && (s.a == body || s.b == body)) Release(*joint);
    }
}

void PhysicsScene::SyncJoints() {
    if (!jointsPending_) return;
    // Cleared before the loop, so a joint skipped for a missing body is tried again only after the
    // flag is raised anew.
    jointsPending_ = false;
    for (CharacterJoint* joint : joints_) {
        JointState& s = *joint->state_;
        if (s.constraint) continue;
        Rigidbody* own = joint->GetComponent<Rigidbody>();
        Rigidbody* other = joint->connectedBody;
        if (!own || !other || !own->state_ || !other->state_ || !own->state_->body || !other->state_->body)
            continue;
        const Transform& ta = own->transform();
        const Transform& tb = other->transform();
        const Quat twist = TwistFrame(joint->axis);
        // The anchor and twist axis are carried through world space into the other body's space,
        // so both frames coincide at this moment and the current pose counts as zero swing and
        // twist.
        const Vec3 world = ta.TransformPoint(joint->anchor);
        const Vec3 inB = tb.InverseTransformPoint(world);
        const Quat rotInB = tb.rotation().Inverse() * ta.rotation() * twist;
        // Points in a scaled object's local space are in metres once the scale is applied.
        const Vec3 scaleA = ta.lossyScale(), scaleB = tb.lossyScale();
        const btTransform frameA =
            FrameOf(Vec3::Scale(joint->anchor, scaleA), twist, own->state_->centerOfMass);
        const btTransform frameB = FrameOf(Vec3::Scale(inB, scaleB), rotInB, other->state_->centerOfMass);
        auto constraint =
            std::make_unique<btConeTwistConstraint>(*own->state_->body, *other->state_->body, frameA, frameB);
        // Equal swing spans make a round cone; the default 40 degrees becomes about 0.698 radians.
        constraint->setLimit(joint->swingLimit * kDeg2Rad, joint->swingLimit * kDeg2Rad,
                             joint->twistLimit * kDeg2Rad);
        world_->addConstraint(constraint.get(), /*disableCollisionsBetweenLinkedBodies=*/true);
        s.a = own->state_->body.get();
        s.b = other->state_->body.get();
        s.constraint = std::move(constraint);
    }
}

}  // namespace detail

CharacterJoint::CharacterJoint() : state_(std::make_unique<detail::JointState>()) {}

CharacterJoint::~CharacterJoint() {
    // Harmless after OnDisable: Release returns early without a constraint, and the erase finds
    // nothing.
    if (state_->scene) state_->scene->Unregister(*this);
}

bool CharacterJoint::holding() const { return state_->constraint != nullptr; }

void CharacterJoint::OnEnable() {
    auto* world = engine().service<PhysicsWorld>();
    if (!world) return;
    state_->scene = &world->scene();
    state_->scene->Register(*this);
}

void CharacterJoint::OnDisable() {
    if (state_->scene) state_->scene->Unregister(*this);
}

}  // namespace narik
