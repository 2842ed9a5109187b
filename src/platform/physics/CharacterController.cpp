/*
 * Moves an upright capsule through the Bullet world by sweeping it, not by simulating forces. Move
 * hands the displacement to PhysicsScene::MoveController, which pushes the capsule out of
 * overlaps, lifts it by the rise and step height, slides it sideways, drops it again and then
 * writes back position, velocity and flags. SweepCallback picks the nearest blocking surface and
 * PenetrationCallback the deepest overlap. Contact handlers run last, once the controller's state
 * is final.
 */
#include "platform/physics/CharacterController.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace narik {

// With no physics world the transform moves freely; a disabled or inactive controller doesn't move
// at all.
std::uint32_t CharacterController::Move(Vec3 displacement) {
    auto* world = engine().service<PhysicsWorld>();
    if (!world || !isActiveAndEnabled()) {
        if (!world) transform().Translate(displacement);
        return kCollisionNone;
    }
    return world->scene().MoveController(*this, displacement);
}

// Ignores speed.y: the vertical speed is the controller's own fallSpeed_, which gathers gravity
// while airborne and returns to 0 on the ground. From rest, gravity -9.81 and a step of 0.02 s
// give -0.1962.
bool CharacterController::SimpleMove(Vec3 speed) {
    float dt = time().inFixedStep ? time().fixedDeltaTime : time().deltaTime;
    auto* world = engine().service<PhysicsWorld>();
    float g = world ? world->gravity().y : -9.81f;
    fallSpeed_ = isGrounded() ? 0.f : fallSpeed_ + g * dt;
    Move(Vec3{speed.x, fallSpeed_, speed.z} * dt);
    return isGrounded();
}

namespace detail {

namespace {

constexpr int kSlideIterations = 4;

struct SweepResult {
    bool hit = false;
    float distance = 0;
    Vec3 normal;
    Vec3 point;
    Collider* collider = nullptr;
};

// Closest solid the capsule would meet, skipping the controller itself, its own children, triggers,
// filtered layers and surfaces it is already leaving.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const PhysicsScene& s, const CharacterController& c, btVector3 d)
        : scene(s), cc(c), dir(d) {}
    bool Accept(const Collider* c) const {
        if (!c || c == &cc || c->isTrigger()) return false;
        if (c->transform().IsChildOf(cc.transform())) return false;
        return scene.CanCollide(cc, *c);
    }
    // A coarse filter: a body passes if at least one of its colliders could block. The collider
    // really hit is checked again in addSingleResult.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* owner = static_cast<const ObjectOwner*>(o->getUserPointer());
        if (!owner) return false;
        if (owner->collider) return Accept(owner->collider);
        for (Collider* c : owner->body->internalState()->children)
            if (Accept(c)) return true;
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet reports the child's index in m_triangleIndex; -1 means that
        // there was no shape info.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = scene.ColliderAt(r.m_hitCollisionObject, child);
        // Returning the unchanged fraction ignores this hit and lets the sweep go on looking for
        // others.
        if (!Accept(c)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Also drops surfaces parallel to the motion, so the floor under a walking character
        // doesn't stop it.
        if (n.dot(dir) > -1e-4f) return m_closestHitFraction;  // already moving away from it
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        result.hit = true;
        result.normal = FromBt(n.normalized());
        result.point = FromBt(r.m_hitPointLocal);
        result.collider = c;
        return r.m_hitFraction;
    }
    const PhysicsScene& scene;
    const CharacterController& cc;
    btVector3 dir;
    SweepResult result;
};

// Keeps only the deepest contact, with the direction that pushes the controller out of it.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const PhysicsScene& s, const CharacterController& c, const btCollisionObject& self)
        : scene(s), cc(c), me(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return o != &me && o->getUserPointer() && o->hasContactResponse();
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may list the two objects in either order, which decides both the child index to
        // read and the sign of the normal.
        bool meFirst = w0->getCollisionObject() == &me;
        const btCollisionObject* other = meFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = scene.ColliderAt(other, meFirst ? index1 : index0);
        if (!c || c->isTrigger() || c->transform().IsChildOf(cc.transform()) || !scene.CanCollide(cc, *c))
            return 0;
        // Bullet reports overlap as a negative distance.
        float depth = -cp.getDistance();
        if (depth <= deepest) return 0;
        deepest = depth;
        // Bullet's normal points from the second object toward the first.
        push = FromBt(meFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
        return 0;
    }
    const PhysicsScene& scene;
    const CharacterController& cc;
    const btCollisionObject& me;
    // Starts at the smallest depth worth fixing; depenetrate takes an unchanged value as a sign
    // that nothing overlaps.
    float deepest = 1e-4f;
    Vec3 push;
};

}  // namespace

std::uint32_t PhysicsScene::MoveController(CharacterController& cc, Vec3 displacement) {
    SyncStructure();
    auto& s = *cc.state_;
    // Without a collision object or shape there is nothing to sweep, so the move is applied
    // unhindered.
    if (!s.object || !s.shape) {
        cc.transform().Translate(displacement);
        return kCollisionNone;
    }
    auto* shape = static_cast<btConvexShape*>(s.shape.get());
    btCollisionObject& self = *s.object;
    const float skin = std::max(cc.skinWidth, 1e-3f);
    // Lowest upward part of a normal that counts as walkable: a limit of 60 degrees gives 0.5, and
    // a flat floor has 1.
    const float walkable = std::cos(std::clamp(cc.slopeLimit, 0.f, 90.f) * math::kDeg2Rad);
    std::vector<ControllerColliderHit> hits;
    std::uint32_t flags = kCollisionNone;
    Vec3 start = cc.transform().position() + cc.center();
    Vec3 pos = start;
    // The edge of a step is as good as its top: anything met below this height on the way down is ground.
    const float stepTop = start.y - cc.height() * 0.5f + std::max(cc.stepOffset, 0.f) + skin;
    float travelled = 0;
    Vec3 moveDir = displacement.Normalized();

    // Sweeps skin farther than asked, so a surface just past the end is noticed too. Length 1 with
    // skin 0.08 sweeps 1.08; a hit at fraction 0.5 lies at 0.54, and the caller stops at 0.46.
    auto sweep = [&](Vec3 from, Vec3 dir, float length) {
        btTransform a(btQuaternion::getIdentity(), ToBt(from));
        btTransform b(btQuaternion::getIdentity(), ToBt(from + dir * (length + skin)));
        SweepCallback cb(*this, cc, ToBt(dir));
        world_->convexSweepTest(shape, a, b, cb, 0.f);
        SweepResult r = cb.result;
        r.distance = cb.m_closestHitFraction * (length + skin);
        return r;
    };
    auto record = [&](const SweepResult& r) {
        hits.push_back({&cc, r.collider, r.collider->attachedRigidbody(), &r.collider->gameObject(), r.point,
                        r.normal, moveDir, travelled});
    };
    // Each round removes the deepest overlap plus a small margin and tests again, as one push may
    // cause another overlap. It ends early once nothing overlaps.
    auto depenetrate = [&] {
        for (int i = 0; i < 4; ++i) {
            self.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
            PenetrationCallback cb(*this, cc, self);
            world_->contactTest(&self, cb);
            if (cb.deepest <= 1e-4f) break;
            pos += cb.push * (cb.deepest + 1e-3f);
        }
    };
    // Collide and slide: up to a few sweeps, each continuing along the surface it met.
    auto slide = [&](Vec3 delta, bool sidePass, bool& steepLanding) {
        for (int i = 0; i < kSlideIterations; ++i) {
            float length = delta.Length();
            if (length < 1e-6f) return;
            Vec3 dir = delta / length;
            SweepResult r = sweep(pos, dir, length);
            // A surface first met within the skin beyond the end doesn't shorten the move and
            // isn't recorded.
            if (!r.hit || r.distance - skin >= length) {
                pos += delta;
                travelled += length;
                return;
            }
            float step = std::max(0.f, r.distance - skin);
            pos += dir * step;
            travelled += step;
            record(r);
            // The looser second test is for the downward pass only. With the center at 1, height
            // 2, step offset 0.3 and skin 0.08, stepTop is 0.38, so a step's edge at 0.3 is ground
            // even if its normal is tilted.
            bool ground = r.normal.y >= walkable || (!sidePass && r.normal.y > 0.05f && r.point.y <= stepTop);
            // Ground sets kCollisionBelow in both passes; the first line adds nothing in the side
            // pass.
            if (ground) {
                flags |= sidePass ? kCollisionSides * 0 : kCollisionBelow;
                if (sidePass) flags |= kCollisionBelow;
            } else if (r.normal.y < -0.5f) {
                flags |= kCollisionAbove;
            } else {
                flags |= kCollisionSides;
            }
            if (!sidePass && ground) return;  // landed
            if (!sidePass && !ground) steepLanding = true;
            Vec3 rest = dir * (length - step);
            Vec3 n = r.normal;
            // A wall is a wall: walking into something too steep never lifts the character up it.
            if (sidePass && !ground) n = Vec3{n.x, 0, n.z}.Normalized();
            if (n.SqrLength() == 0) return;
            // Removes the part that runs into the surface and keeps the rest: (1, 0, 0) against
            // the normal (-0.6, 0, 0.8) becomes (0.64, 0, 0.48).
            delta = rest - n * Vec3::Dot(rest, n);
            // Sliding while falling may go sideways or down, never back up.
            if (!sidePass && delta.y > 0) delta.y = 0;
        }
    };

    depenetrate();
    Vec3 horizontal{displacement.x, 0, displacement.z};
    float rise = std::max(displacement.y, 0.f);
    float fall = std::max(-displacement.y, 0.f);
    Vec3 beforeMove = pos;
    // The first attempt may climb a step, the second walks without one. Each starts again from
    // beforeMove with hits, flags and distance cleared, so nothing of a rejected step remains.
    for (int attempt = 0; attempt < 2; ++attempt) {
        float stepUp = (attempt == 0 && horizontal.SqrLength() > 1e-12f) ? std::max(cc.stepOffset, 0.f) : 0.f;
        pos = beforeMove;
        hits.clear();
        flags = kCollisionNone;
        travelled = 0;
        float lifted = 0;
        if (rise + stepUp > 0) {
            SweepResult r = sweep(pos, Vec3::Up(), rise + stepUp);
            lifted = r.hit ? std::max(0.f, std::min(rise + stepUp, r.distance - skin)) : rise + stepUp;
            // A ceiling counts as a hit only if it cuts the requested rise short; one that merely
            // limits the step height is not reported.
            if (r.hit && r.distance - skin < rise) {
                flags |= kCollisionAbove;
                record(r);
            }
            pos.y += lifted;
        }
        // The part of the lift that was only for the step, which the drop must give back. Rise 0
        // and a lift of 0.2 under a low ceiling make the drop 0.2 plus the fall.
        float stepUsed = std::max(0.f, lifted - rise);
        bool steep = false;
        slide(horizontal, true, steep);
        float drop = stepUsed + fall;
        if (drop > 0) {
            bool steepLanding = false;
            slide(Vec3{0, -drop, 0}, false, steepLanding);
            steep = steepLanding;
        }
        // A step that lands on something too steep to stand on is no step: walk into it instead.
        if (stepUsed > 0 && steep && attempt == 0) continue;
        break;
    }
    depenetrate();
    // Brings the collision object and its broadphase box to the final place, so later queries find
    // the character there.
    self.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
    world_->updateSingleAabb(&self);
    cc.transform().SetPosition(pos - cc.center());
    s.version = cc.transform().version();
    const Time& t = engine_.time();
    float dt = t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
    // Measured from the position before the first depenetrate, so it includes pushes out of
    // overlaps; a zero time step gives zero velocity.
    cc.velocity_ = dt > 0 ? (pos - start) / dt : Vec3{};
    // Stored before the handlers run, so that they see this move's result.
    cc.flags_ = flags;

    // Reported after the move, once per collider, so a handler may change the world freely.
    std::vector<Collider*> seen;
    Ref<Component> alive = cc.ref();
    for (const ControllerColliderHit& hit : hits) {
        if (std::find(seen.begin(), seen.end(), hit.collider) != seen.end()) continue;
        seen.push_back(hit.collider);
        GameObject& object = cc.gameObject();
        // Uses an index and reads the size anew each time, because a handler may add components
        // and so invalidate iterators.
        for (std::size_t i = 0; i < object.components().size() && alive; ++i) {
            Component* comp = object.components()[i].get();
            if (!comp->destroyed()) comp->OnControllerColliderHit(hit);
        }
        if (!alive) break;
    }
    return flags;
}

}  // namespace detail
// Ignores the scale it is given and stays along Y, matching the unrotated sweeps above. Height 2
// and radius 0.5 give a cylinder of 1; a height below the diameter gives a sphere.
ColliderShape CharacterController::Shape(Vec3) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.axis = 1;
    shape.radius = std::max(radius_, 1e-3f);
    shape.cylinder = std::max(0.f, height_ - 2.f * shape.radius);
    return shape;
}

}  // namespace narik
