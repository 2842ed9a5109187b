/*
 * Connects a collider component to the physics scene and answers questions about its body and
 * extent. The first OnEnable that finds a PhysicsWorld creates state_, which later disables and
 * enables keep using; until then the setters only store their values. Afterwards a changed trigger
 * flag or size asks the scene for a rebuild, and a changed layer mask only for new filtering.
 * Queries on a registered collider run SyncStructure before they read its body or pose.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace narik {

using detail::FromBt;

Collider::Collider() = default;

Collider::~Collider() {
    if (state_ && state_->scene && (state_->registered || state_->removing)) state_->scene->Forget(*this);
}

void Collider::OnEnable() {
    auto* world = engine().service<PhysicsWorld>();
    if (!world) return;
    if (!state_) state_ = std::make_unique<detail::ColliderState>();
    state_->scene = &world->scene();
    state_->scene->Register(*this);
}

void Collider::OnDisable() {
    if (state_ && state_->scene) state_->scene->Unregister(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    if (state_ && state_->scene) state_->scene->Rebuild(*this);
}

void Collider::SetExcludeLayers(std::uint32_t mask) {
    if (excludeLayers_ == mask) return;
    excludeLayers_ = mask;
    if (state_ && state_->scene && state_->registered) {
        state_->scene->SyncStructure();
        state_->scene->FilterChanged(*this);
    }
}

void Collider::ShapeChanged() {
    if (state_ && state_->scene) state_->scene->Rebuild(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!state_) return nullptr;
    if (state_->scene && state_->registered) state_->scene->SyncStructure();
    return state_->body;
}

const std::string& Collider::tag() const { return gameObject().tag; }

Bounds Collider::bounds() const {
    Bounds empty{transform().position(), {}};
    if (!state_ || !state_->shape) return empty;
    if (state_->scene && state_->registered) state_->scene->SyncStructure();
    btTransform pose;
    if (state_->object) {
        pose = state_->object->getWorldTransform();
    } else if (state_->body && state_->body->internalState()->body &&
               state_->body->internalState()->compound) {
        auto& bs = *state_->body->internalState();
        // The position in children doubles as the child index in the compound, so both lists must
        // keep the same order. The child's transform is relative to the body, hence the product
        // with the body's pose.
        auto it = std::find(bs.children.begin(), bs.children.end(), this);
        if (it == bs.children.end()) return empty;
        pose = bs.body->getWorldTransform() *
               bs.compound->getChildTransform(static_cast<int>(it - bs.children.begin()));
    } else {
        return empty;
    }
    btVector3 lo, hi;
    state_->shape->getAabb(pose, lo, hi);
    // Bounds takes a centre and half extents: corners (0, 0, 0) and (2, 4, 2) give (1, 2, 1) for
    // both.
    return {FromBt((lo + hi) * 0.5f), FromBt((hi - lo) * 0.5f)};
}

ColliderShape Collider::Shape(Vec3) const { return {}; }

// Meshes and everything without an exact answer of its own answer with their bounds.
Vec3 Collider::ClosestPoint(Vec3 point) const {
    // Clamping leaves a point inside the box unchanged; on a box spanning 0 to 2 in x, a point at
    // x = 5 gives 2.
    Bounds b = bounds();
    Vec3 lo = b.min(), hi = b.max();
    return {std::clamp(point.x, lo.x, hi.x), std::clamp(point.y, lo.y, hi.y),
            std::clamp(point.z, lo.z, hi.z)};
}

}  // namespace narik
