/*
 * Mirrors the game's colliders and rigidbodies into a Bullet world, steps that world and copies
 * the results back to the transforms. Registering and rebuilding only mark work; SyncStructure
 * later attaches the marked colliders and then builds the bodies that own them. Solid colliders of
 * a body become children of its compound shape, while triggers, controllers and unattached shapes
 * get objects of their own. Step runs the stages in a fixed order and ends with the contact
 * events. Transform versions tell moves made by game code from poses written here, so code that
 * writes a transform has to record the new version.
 */
#include "platform/physics/PhysicsScene.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/DynamicsWorld.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerDispatcher.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelPhysics.h"

namespace narik::detail {

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

ColliderState::ColliderState() = default;
ColliderState::~ColliderState() = default;
BodyState::BodyState() = default;
BodyState::~BodyState() = default;

namespace {

// One material for every collider. Bullet multiplies the friction of the two sides of a contact, so
// 0.775 on each gives every contact a friction of 0.6: a body at rest stays put on slopes up to about
// 31 degrees while a push still slides it. Bodies are built with no restitution: nothing bounces.
constexpr float kFriction = 0.775f;
// Bullet may put a body to sleep once its linear and angular speeds have both stayed under these
// limits for a while.
constexpr float kSleepLinear = 0.12f;
constexpr float kSleepAngular = 0.12f;

const ObjectOwner* OwnerOf(const btCollisionObject* o) {
    return o ? static_cast<const ObjectOwner*>(o->getUserPointer()) : nullptr;
}

// Decides which pairs of objects the broadphase keeps: layer matrix, excluded layers, and only
// pairs that can matter (a trigger needs a body on one side, a solid contact a moving body).
struct OverlapFilter : btOverlapFilterCallback {
    explicit OverlapFilter(PhysicsScene& s) : scene(s) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = OwnerOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto* b = OwnerOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        // An object without an owner is not one of the scene's, so its pair is kept.
        if (!a || !b) return true;
        return scene.NeedsPair(*a, *b);
    }
    PhysicsScene& scene;
};

// Corrects contact normals on triangles, so that a body sliding over a mesh does not catch on the
// edges between neighbours. The triangle's side has to be passed first, hence the two mirrored
// calls. Bullet calls this only for objects flagged CF_CUSTOM_MATERIAL_CALLBACK, which Attach sets
// for meshes.
bool SmoothInternalEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                         const btCollisionObjectWrapper* w1, int part1, int index1) {
    if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
    } else if (w0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
    }
    return true;
}

btTransform PoseOf(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace

bool CompoundChildFilter(const btCollisionShape* a, const btCollisionShape* b);

PhysicsScene::PhysicsScene(Engine& engine) : engine_(engine) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<TriggerDispatcher>(config_.get());
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    // Whenever an object settles into the tree of resting objects, Bullet refines that whole tree by
    // a hundredth of its leaves a step for a hundred steps. On the street something settles every
    // few seconds (a pedestrian stands, a car waits), so over ten thousand static leaves that
    // refinement ran nearly all the time for a tenth of the physics step. The tree is rebuilt whole
    // after a load (MaintainBroadphase); one pass a step keeps it in shape.
    broadphase->m_fupdates = 0;
    broadphase_ = std::move(broadphase);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ =
        std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(ToBt(gravity_));
    // Static objects never move by themselves; their boxes are refreshed when code moves them.
    world_->setForceUpdateAllAabbs(false);
    // Installed before any object is added, because Bullet asks the filter when two boxes first
    // overlap and not again while they stay so.
    filter_ = std::make_unique<OverlapFilter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    queries_ = std::make_unique<PhysicsQueries>(*this, *broadphase_, *world_);
    wheels_ = std::make_unique<WheelPhysics>(*this);
    // Bullet's hooks are plain function pointers: stateless functions that read the colliders.
    gCompoundChildShapePairCallback = &CompoundChildFilter;
    gCompoundCompoundChildShapePairCallback = &CompoundChildFilter;
    gContactAddedCallback = &SmoothInternalEdges;
}

PhysicsScene::~PhysicsScene() {
    // Joints go first, since their constraints refer to the bodies. Colliders are detached next,
    // and Detach still reads their body pointer, which is why those pointers are cleared in a
    // later loop. Setting scene to null tells components that live longer that there is no world
    // left.
    for (CharacterJoint* joint : joints_) {
        Release(*joint);
        joint->internalState()->scene = nullptr;
    }
    joints_.clear();
    for (Collider* c : colliders_) {
        Detach(*c);
        c->state_->registered = false;
    }
    for (Rigidbody* rb : bodies_) {
        RemoveBody(*rb);
        rb->state_->registered = false;
    }
    for (Collider* c : colliders_) {
        c->state_->body = nullptr;
        c->state_->scene = nullptr;
    }
    for (Rigidbody* rb : bodies_) rb->state_->scene = nullptr;
    moved_.UnwatchAll();
    colliders_.clear();
    bodies_.clear();
}

int PhysicsScene::objectCount() const { return world_->getNumCollisionObjects(); }

void PhysicsScene::SetGravity(Vec3 g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    // Bullet's own setGravity passes the new value only to bodies that are awake. This loop
    // reaches sleeping ones too, without waking them.
    for (Rigidbody* rb : bodies_)
        if (rb->state_->body && rb->useGravity()) rb->state_->body->setGravity(ToBt(g));
}

void PhysicsScene::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warning("IgnoreLayerCollision: layer out of range");
        return;
    }
    // Both halves of the matrix are kept equal, so a lookup works in either order: ignoring layers
    // 3 and 8 sets bit 8 in row 3 and bit 3 in row 8.
    auto set = [&](int x, int y) {
        if (ignore) {
            ignoreMatrix_[x] |= 1u << y;
        } else {
            ignoreMatrix_[x] &= ~(1u << y);
        }
    };
    set(a, b);
    set(b, a);
    // Pairs are decided when they appear: moving objects re-enter the broadphase to be decided again.
    for (Rigidbody* rb : bodies_)
        if (rb->state_->body) ReAdd(*rb->state_->body);
    // Static objects can stay as they are: NeedsPair refuses a pair of two static sides, so the
    // moving side of each pair is re-added here or in the loop above.
    for (Collider* c : colliders_)
        if (c->state_->object && !c->state_->object->isStaticObject()) ReAdd(*c->state_->object);
}

bool PhysicsScene::IgnoresLayers(int a, int b) const {
    // Layers outside 0 to 31 have no row in the matrix and count as not ignored.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (ignoreMatrix_[a] >> b) & 1u;
}

// Symmetric: the matrix and the excluded layers of both sides must all allow the pair.
bool PhysicsScene::CanCollide(const Collider& a, const Collider& b) const {
    int la = a.gameObject().layer, lb = b.gameObject().layer;
    if (IgnoresLayers(la, lb)) return false;
    if (a.excludeLayers() & layers::Bit(lb)) return false;
    if (b.excludeLayers() & layers::Bit(la)) return false;
    return true;
}

// A body's compound is one object to the broadphase, and its pair is kept if any of its children
// may collide. This filter then decides for each pair of child shapes, so that one allowed child
// does not let its siblings collide as well.
bool CompoundChildFilter(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ca = static_cast<Collider*>(a->getUserPointer());
    auto* cb = static_cast<Collider*>(b->getUserPointer());
    if (!ca || !cb) return true;
    auto* world = ca->engine().service<PhysicsWorld>();
    return !world || world->scene().CanCollide(*ca, *cb);
}

namespace {
enum class Motion { Static, Kinematic, Dynamic };
Motion MotionOfBody(const Rigidbody* rb) {
    if (!rb) return Motion::Static;
    return rb->isKinematic() ? Motion::Kinematic : Motion::Dynamic;
}
}  // namespace

bool PhysicsScene::NeedsPair(const ObjectOwner& a, const ObjectOwner& b) const {
    Rigidbody* bodyA = a.body ? a.body : (a.collider ? a.collider->state_->body : nullptr);
    Rigidbody* bodyB = b.body ? b.body : (b.collider ? b.collider->state_->body : nullptr);
    // Colliders of the same body do not collide with each other, a trigger of the body included.
    if (bodyA && bodyA == bodyB) return false;
    bool ccA = a.collider && a.collider->asController();
    bool ccB = b.collider && b.collider->asController();
    if (ccA && b.collider && b.collider->transform().IsChildOf(a.collider->transform())) return false;
    if (ccB && a.collider && a.collider->transform().IsChildOf(b.collider->transform())) return false;
    // A controller counts as kinematic. It therefore pairs with dynamic bodies and with triggers,
    // but not with a static wall or with another controller.
    Motion ma = ccA ? Motion::Kinematic : MotionOfBody(bodyA);
    Motion mb = ccB ? Motion::Kinematic : MotionOfBody(bodyB);
    bool triggerA = a.collider && a.collider->isTrigger() && !ccA;
    bool triggerB = b.collider && b.collider->isTrigger() && !ccB;
    if (triggerA || triggerB) {
        // A trigger pair needs one side that is not static, so a trigger without a body notices a
        // kinematic one. A solid pair needs a dynamic side: a kinematic platform and a static
        // floor are never paired.
        if (ma == Motion::Static && mb == Motion::Static) return false;
    } else if (ma != Motion::Dynamic && mb != Motion::Dynamic) {
        return false;
    }
    // True if the test holds for at least one collider of the owner. A body without colliders
    // gives false and so pairs with nothing.
    auto forEach = [](const ObjectOwner& o, auto&& fn) {
        if (o.collider) return fn(*o.collider);
        for (Collider* c : o.body->state_->children)
            if (fn(*c)) return true;
        return false;
    };
    return forEach(a, [&](const Collider& ca) {
        return forEach(b, [&](const Collider& cb) { return CanCollide(ca, cb); });
    });
}

// --- registration ---

void PhysicsScene::Register(Collider& c) {
    // Only lists the collider and marks it. Its shape and its place in the world are made by the
    // next SyncStructure, by which time its body may have registered too.
    auto& s = *c.state_;
    s.removing = false;
    if (s.registered) return;
    s.registered = true;
    s.needsBuild = true;
    colliders_.push_back(&c);
    moved_.Watch(c);
    MarkDirty();
}

void PhysicsScene::Unregister(Collider& c) {
    auto& s = *c.state_;
    if (!s.registered) return;
    s.registered = false;
    // Queued events still refer to this collider during a dispatch, so it stays in the world until
    // DispatchQueue has walked the queue.
    if (dispatching_) {
        s.removing = true;
        pendingRemovals_.push_back(&c);
        return;
    }
    std::erase(colliders_, &c);
    moved_.Unwatch(c);
    Detach(c);
    // Cleared only after Detach, which needs the pointer to take the collider off its body's
    // lists.
    s.body = nullptr;
    EndPairs(c);
    DispatchQueue();
}

void PhysicsScene::Forget(Collider& c) {
    // For a collider that is going away for good: its pairs are dropped without exit events, and
    // every list that could still point to it is cleaned.
    auto& s = *c.state_;
    std::erase(colliders_, &c);
    moved_.Unwatch(c);
    std::erase(pendingRemovals_, &c);
    Detach(c);
    s.registered = false;
    s.body = nullptr;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.a == &c || it->first.b == &c) {
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    // Nulled rather than erased, because DispatchQueue may be walking the queue by index at this
    // moment and skips events with null keys.
    for (auto& e : queue_)
        if (e.key.a == &c || e.key.b == &c) e.key = {nullptr, nullptr};
}

void PhysicsScene::Rebuild(Collider& c) {
    if (!c.state_->registered) return;
    c.state_->needsBuild = true;
    MarkDirty();
}

void PhysicsScene::FilterChanged(Collider& c) {
    auto& s = *c.state_;
    // Recorded at once, so that SyncPoses does not take the same change for a new one.
    s.layer = c.gameObject().layer;
    // The pairs are decided afresh for the collider's own object or, if it is part of a compound,
    // for its whole body.
    if (s.object) {
        ReAdd(*s.object);
    } else if (s.body && s.body->state_->body) {
        ReAdd(*s.body->state_->body);
    }
    // Whatever rested on it must notice the change.
    if (s.body) WakeBody(*s.body);
    for (auto& [key, data] : pairs_) {
        Collider* other = key.a == &c ? key.b : (key.b == &c ? key.a : nullptr);
        if (other && other->state_->body) WakeBody(*other->state_->body);
    }
}

void PhysicsScene::Register(Rigidbody& rb) {
    auto& s = *rb.state_;
    if (s.registered) return;
    s.registered = true;
    // Colliders under a nested body are marked below as well, but ResolveBody stops at the nearest
    // registered body and hands them back to it.
    s.needsBuild = true;
    bodies_.push_back(&rb);
    // Its colliders (and those of its children) now belong to it.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true))
        if (c->state_ && c->state_->registered) c->state_->needsBuild = true;
    MarkDirty();
}

void PhysicsScene::Unregister(Rigidbody& rb) {
    auto& s = *rb.state_;
    if (!s.registered) return;
    s.registered = false;
    std::erase(bodies_, &rb);
    RemoveBody(rb);
    // A body switched off as soon as it is made (a pedestrian's limbs) has no collider yet.
    if (s.collidersAttached)
        for (Collider* c : colliders_)
            if (c->state_->body == &rb) c->state_->needsBuild = true;
    // The marked colliders still point to this body until SyncStructure attaches them again. With
    // the lists empty, Detach finds nothing left to undo here.
    s.children.clear();
    s.wheels.clear();
    MarkDirty();
}

void PhysicsScene::Forget(Rigidbody& rb) {
    std::erase(bodies_, &rb);
    RemoveBody(rb);
    rb.state_->registered = false;
    // Spares the walk over all the scene's colliders when none was ever attached to this body.
    if (!rb.state_->collidersAttached) return;
    for (Collider* c : colliders_)
        if (c->state_->body == &rb) {
            // Has to happen now: the next Detach of the collider would otherwise follow a pointer
            // to a body that no longer exists.
            c->state_->body = nullptr;
            c->state_->needsBuild = true;
            MarkDirty();
        }
}

void PhysicsScene::Rebuild(Rigidbody& rb) {
    if (!rb.state_->registered) return;
    rb.state_->needsBuild = true;
    MarkDirty();
}

Rigidbody* PhysicsScene::ResolveBody(const Collider& c) const {
    // The nearest registered body wins, starting at the collider's own object and going up. A
    // controller moves by itself and belongs to no body.
    if (c.asController()) return nullptr;
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get());
                rb && !rb->destroyed() && rb->state_ && rb->state_->registered)
                return rb;
    return nullptr;
}

// Which body a collider belongs to changes only with its ancestry: a body that registers or leaves
// marks the colliders it concerns for a rebuild by itself. So the walk up the hierarchy is skipped
// for the many colliders that only moved.
bool PhysicsScene::BelongsElsewhere(Collider& c, const Rigidbody* current) {
    auto& s = *c.state_;
    if (!s.ancestryChanged) return false;
    // The flag is used up by this call, so the answer true comes only once and the caller must
    // mark the collider for a rebuild right away.
    s.ancestryChanged = false;
    return ResolveBody(c) != current;
}

void PhysicsScene::SyncStructure() {
    if (!structureDirty_) return;
    // Cleared before the work starts, so that a mark made on the way, as by Detach, is not lost.
    structureDirty_ = false;
    // Colliders come before bodies because Attach fills the lists that BuildBody reads. A new body
    // with three colliders takes three calls of Attach but is built once.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        if (!c.state_->needsBuild) continue;
        Attach(c, ResolveBody(c));
    }
    for (Rigidbody* rb : bodies_)
        if (rb->state_->needsBuild) BuildBody(*rb);
}

void PhysicsScene::Detach(Collider& c) {
    auto& s = *c.state_;
    // Bullet keeps a plain pointer to the object, so it has to leave the world before it is freed.
    if (s.object) {
        world_->removeCollisionObject(s.object.get());
        s.object.reset();
    }
    if (s.body && s.body->state_) {
        auto& bs = *s.body->state_;
        auto it = std::find(bs.children.begin(), bs.children.end(), &c);
        if (it != bs.children.end()) {
            bs.children.erase(it);
            // The compound still contains the child, so the body is built again without it. The
            // collider's own body pointer is left for the caller to change.
            bs.needsBuild = true;
            MarkDirty();
        }
        if (WheelCollider* w = c.asWheel()) std::erase(bs.wheels, w);
    }
}

void PhysicsScene::Attach(Collider& c, Rigidbody* body) {
    auto& s = *c.state_;
    Detach(c);
    s.needsBuild = false;
    s.body = body;
    if (body) body->state_->collidersAttached = true;
    s.layer = c.gameObject().layer;
    s.version = c.transform().version();
    WheelCollider* wheel = c.asWheel();
    // A wheel gets neither shape nor world object. It is only listed with its body, and Step
    // passes bodies with wheels to WheelPhysics.
    if (wheel) {
        if (body) {
            body->state_->wheels.push_back(wheel);
            body->state_->needsBuild = true;
        }
        return;
    }
    BuildColliderShape(c, s);
    // Without a shape the collider stays out of the world, and as needsBuild is already cleared it
    // is not tried again until something marks it.
    if (!s.shape) return;
    bool controller = c.asController() != nullptr;
    bool mesh = c.asMesh() != nullptr;
    if (body && !c.isTrigger() && !controller) {
        if (mesh && !body->isKinematic()) {
            Log::Warning("MeshCollider on a moving body is ignored: " + c.gameObject().name);
            return;
        }
        // Its place in this list becomes its child index in the compound, which is how contacts
        // and ray hits find their way back to the collider.
        body->state_->children.push_back(&c);
        body->state_->needsBuild = true;
        return;
    }
    s.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.shape.get());
    int flags = 0;
    // A controller, or a trigger that belongs to a body, is moved by code and must stay awake to
    // keep meeting others.
    if (controller || body) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        o.setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Put to sleep for good: the world refreshes boxes only of active objects, so thousands of
        // resting colliders cost nothing there.
        o.setActivationState(ISLAND_SLEEPING);
    }
    if (c.isTrigger() && !controller) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (mesh) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    o.setCollisionFlags(flags);
    o.setFriction(kFriction);
    // The owner record sits in the collider's state, so the pointer given to Bullet stays good as
    // long as the object does.
    s.owner = {&c, nullptr};
    o.setUserPointer(&s.owner);
    Vec3 pos = c.transform().TransformPoint(c.localCenter());
    o.setWorldTransform(PoseOf(pos, c.transform().rotation()));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    // All bits are set in group and mask, because the choice of pairs is made by OverlapFilter.
    world_->addCollisionObject(&o, -1, -1);
}

void PhysicsScene::PlaceStandalone(Collider& c) {
    auto& s = *c.state_;
    if (!s.object) return;
    Vec3 pos = c.transform().TransformPoint(c.localCenter());
    s.object->setWorldTransform(PoseOf(pos, c.transform().rotation()));
    // Needed for static objects, whose boxes the step does not refresh; without it they would
    // still be found at the old place.
    world_->updateSingleAabb(s.object.get());
}

void PhysicsScene::ReAdd(btCollisionObject& object) {
    // Taking the object out drops its known pairs, and adding it again sends each overlap through
    // the filter. Rigid bodies have calls of their own, since the world also keeps them in a
    // separate list.
    if (auto* body = btRigidBody::upcast(&object)) {
        world_->removeRigidBody(body);
        world_->addRigidBody(body, -1, -1);
    } else {
        world_->removeCollisionObject(&object);
        world_->addCollisionObject(&object, -1, -1);
    }
}

void PhysicsScene::RemoveBody(Rigidbody& rb) {
    auto& s = *rb.state_;
    if (!s.body) return;
    // Kept so that BuildBody can give them to the next Bullet body: a body rebuilt in flight flies
    // on.
    s.velocity = FromBt(s.body->getLinearVelocity());
    s.angularVelocity = FromBt(s.body->getAngularVelocity());
    // Joints let go before the body leaves the world, and the body is freed before the shape it
    // points to.
    ReleaseJointsOf(s.body.get());
    ++bodyGeneration_;
    world_->removeRigidBody(s.body.get());
    s.body.reset();
    s.compound.reset();
    s.emptyShape.reset();
}

void PhysicsScene::BuildBody(Rigidbody& rb) {
    auto& s = *rb.state_;
    s.needsBuild = false;
    if (s.body) RemoveBody(rb);
    Transform& rt = rb.transform();
    Quat invRot = rt.rotation().Inverse();
    struct Child {
        Vec3 pos;
        Quat rot;
        float volume;
    };
    std::vector<Child> local;
    float totalVolume = 0;
    Vec3 centroid{};
    for (Collider* c : s.children) {
        // Position relative to the body's object, with its rotation undone. The scale is already
        // contained in TransformPoint and stays in the result.
        Vec3 p = invRot * (c->transform().TransformPoint(c->localCenter()) - rt.position());
        float v = ShapeVolume(*c->state_->shape);
        local.push_back({p, invRot * c->transform().rotation(), v});
        totalVolume += v;
        centroid += p * v;
    }
    // Each collider counts by its volume: volume 1 at x = 0 and volume 3 at x = 4 put the centre
    // at 12 / 4 = 3. A centre set by code is kept, and without any volume the object's origin is
    // used.
    if (!s.customCenterOfMass) s.centerOfMass = totalVolume > 0 ? centroid / totalVolume : Vec3{};
    // Bullet treats mass 0 as immovable, which suits kinematic bodies; dynamic ones therefore keep
    // a small minimum.
    float mass = rb.isKinematic() ? 0.f : std::max(rb.mass(), 1e-4f);
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape;
    if (s.children.empty()) {
        s.emptyShape = std::make_unique<btEmptyShape>();
        shape = s.emptyShape.get();
        inertia = btVector3(1, 1, 1) * (0.1f * mass);
    } else {
        // Above 8 children the compound gets a tree of its own to find the child that was met.
        s.compound =
            std::make_unique<btCompoundShape>(s.children.size() > 8, static_cast<int>(s.children.size()));
        for (std::size_t i = 0; i < s.children.size(); ++i) {
            // Bullet takes a body's origin as its centre of mass, so children are placed relative
            // to that centre.
            Vec3 d = local[i].pos - s.centerOfMass;
            s.compound->addChildShape(PoseOf(d, local[i].rot), s.children[i]->state_->shape.get());
            if (mass > 0) {
                float share = totalVolume > 0 ? local[i].volume / totalVolume : 1.f / s.children.size();
                float m = mass * share;
                btVector3 own(0, 0, 0);
                if (m > 0) s.children[i]->state_->shape->calculateLocalInertia(m, own);
                // The child's own inertia plus its mass times the squared distance from each axis.
                // Carrying on the example above, mass 8 splits into 2 and 6 at offsets -3 and 1,
                // which adds 2 * 9 + 6 * 1 = 24 about y.
                inertia +=
                    own + btVector3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y) * m;
            }
        }
        shape = s.compound.get();
    }
    // Bullet reads an inertia of 0 as one that cannot be turned about that axis, hence the lower
    // bound.
    if (mass > 0) inertia.setMax(btVector3(1e-4f, 1e-4f, 1e-4f));
    // There is no motion state: SyncPoses and WriteBack carry the poses in both directions.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_friction = kFriction;
    info.m_restitution = 0;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    s.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *s.body;
    body.setWorldTransform(PoseOf(rt.position() + rt.rotation() * s.centerOfMass, rt.rotation()));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    if (rb.isKinematic()) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setLinearVelocity(ToBt(s.velocity));
        body.setAngularVelocity(ToBt(s.angularVelocity));
    }
    s.owner = {nullptr, &rb};
    body.setUserPointer(&s.owner);
    world_->addRigidBody(&body, -1, -1);
    ++bodyGeneration_;
    // addRigidBody sets the world gravity; a body without gravity is set back afterwards.
    if (!rb.useGravity()) {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    std::uint32_t k = rb.constraints();
    // A factor of 0 keeps forces and contacts from moving the body along that axis, and 1 leaves
    // it free.
    body.setLinearFactor(
        btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1, k & kFreezePositionZ ? 0 : 1));
    body.setAngularFactor(
        btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1, k & kFreezeRotationZ ? 0 : 1));
    // Recorded so that the next SyncPoses does not mistake the pose just built for a move.
    s.version = rt.version();
    s.childVersions.clear();
    for (Collider* c : s.children) s.childVersions.push_back(c->transform().version());
    if (!s.wheels.empty()) wheels_->ComputeSprungMasses(rb);
    jointsPending_ = true;
}

Vec3 PhysicsScene::BodyCenterOfMass(const Rigidbody& rb) const { return rb.state_->centerOfMass; }

void PhysicsScene::WakeBody(Rigidbody& rb) {
    if (rb.state_ && rb.state_->body && !rb.isKinematic()) rb.state_->body->activate(true);
}

void PhysicsScene::TeleportBody(Rigidbody& rb, bool resetVelocity) {
    auto& s = *rb.state_;
    if (!s.body) return;
    Transform& rt = rb.transform();
    btTransform pose = PoseOf(rt.position() + rt.rotation() * s.centerOfMass, rt.rotation());
    s.body->setWorldTransform(pose);
    // Both poses are set, so that Bullet sees no distance covered and derives no speed from the
    // jump.
    s.body->setInterpolationWorldTransform(pose);
    if (resetVelocity) {
        s.body->setLinearVelocity(btVector3(0, 0, 0));
        s.body->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (!rb.isKinematic()) s.body->activate(true);
    world_->updateSingleAabb(s.body.get());
    s.version = rt.version();
}

// --- the step ---

void PhysicsScene::SyncPoses() {
    // Step runs SyncStructure first, so that children, childVersions and the compound have
    // matching indices here.
    for (Rigidbody* rb : bodies_) {
        auto& s = *rb->state_;
        if (!s.body) continue;
        if (s.hasTargetPosition || s.hasTargetRotation) {
            // A kinematic move: the body sweeps to the target during the step, pushing what it meets.
            Transform& rt = rb->transform();
            rt.SetPositionAndRotation(s.hasTargetPosition ? s.targetPosition : rt.position(),
                                      s.hasTargetRotation ? s.targetRotation : rt.rotation());
            s.hasTargetPosition = s.hasTargetRotation = false;
            // Bullet's interpolation pose stays at the old place. From the difference it works out
            // the kinematic speed for the step: 0.1 units in 0.02 seconds are 5 units a second,
            // which VelocityOf later reads.
            s.body->setWorldTransform(PoseOf(rt.position() + rt.rotation() * s.centerOfMass, rt.rotation()));
            s.version = rt.version();
        } else if (rb->transform().version() != s.version) {
            TeleportBody(*rb, false);
        }
        for (std::size_t i = 0; i < s.children.size(); ++i) {
            Collider& c = *s.children[i];
            Transform& ct = c.transform();
            unsigned v = ct.version();
            if (v == s.childVersions[i]) continue;
            s.childVersions[i] = v;
            // A new owner, layer or scale cannot be handled by moving the child, so it is attached
            // anew.
            if (BelongsElsewhere(c, rb) || c.gameObject().layer != c.state_->layer ||
                !(ct.lossyScale() == c.state_->builtScale)) {
                c.state_->needsBuild = true;
                MarkDirty();
                continue;
            }
            Transform& rt = rb->transform();
            Quat invRot = rt.rotation().Inverse();
            Vec3 p = invRot * (ct.TransformPoint(c.localCenter()) - rt.position()) - s.centerOfMass;
            btTransform t = PoseOf(p, invRot * ct.rotation());
            const btTransform& old = s.compound->getChildTransform(static_cast<int>(i));
            // A child that just rode along with its body has a new version but the same local
            // pose. The limit on the squared length means 0.00001 units, so rounding does not
            // cause needless updates of the compound.
            if ((old.getOrigin() - t.getOrigin()).length2() > 1e-10f ||
                old.getRotation().angleShortestPath(t.getRotation()) > 1e-5f)
                s.compound->updateChildTransform(static_cast<int>(i), t, true);
        }
    }
    // Only what moved or changed layer since the last sync can need anything; the rest of the
    // street's colliders are exactly where the world has them.
    for (Collider* c : moved_.Take()) {
        auto& s = *c->state_;
        Transform& ct = c->transform();
        // Colliders in a compound were handled above. Of the others without an object only those
        // without a body matter here: a new parent may have put them under one.
        if (!s.object) {
            if (s.body == nullptr && !s.needsBuild && ct.version() != s.version) {
                s.version = ct.version();
                if (BelongsElsewhere(*c, nullptr)) {
                    s.needsBuild = true;
                    MarkDirty();
                }
            }
            continue;
        }
        unsigned v = ct.version();
        if (v == s.version && c->gameObject().layer == s.layer) continue;
        s.version = v;
        if (c->gameObject().layer != s.layer) FilterChanged(*c);
        // A changed scale needs a new shape, whereas a mere move needs only the placing below.
        if (BelongsElsewhere(*c, s.body) || !(ct.lossyScale() == s.builtScale)) {
            s.needsBuild = true;
            MarkDirty();
            continue;
        }
        PlaceStandalone(*c);
    }
    // Builds what was marked above before anyone uses the world.
    SyncStructure();
}

void PhysicsScene::ApplyDragAndRecordVelocities(float dt) {
    for (Rigidbody* rb : bodies_) {
        auto& s = *rb->state_;
        if (!s.body || rb->isKinematic()) continue;
        btRigidBody& b = *s.body;
        if (b.isActive()) {
            // With drag 0.5 and a step of 0.02 the speed is multiplied by 0.99. A drag of 60 would
            // give -0.2, and the bound at 0 makes the body stop instead of turning back.
            b.setLinearVelocity(b.getLinearVelocity() * std::max(0.f, 1.f - rb->drag() * dt));
            b.setAngularVelocity(b.getAngularVelocity() * std::max(0.f, 1.f - rb->angularDrag() * dt));
        }
        // Taken before the solver runs, so contact events can report how fast the bodies met.
        s.preStepVelocity = FromBt(b.getLinearVelocity());
    }
}

void PhysicsScene::WriteBack() {
    struct Item {
        int depth;
        Rigidbody* rb;
    };
    std::vector<Item> moved;
    for (Rigidbody* rb : bodies_) {
        auto& s = *rb->state_;
        if (!s.body || rb->isKinematic() || !s.body->isActive()) continue;
        int depth = 0;
        for (Transform* t = rb->transform().parent(); t; t = t->parent()) ++depth;
        moved.push_back({depth, rb});
    }
    // Parents first, so a child body is placed after the parent it hangs under.
    std::stable_sort(moved.begin(), moved.end(),
                     [](const Item& a, const Item& b) { return a.depth < b.depth; });
    for (auto& [depth, rb] : moved) {
        auto& s = *rb->state_;
        const btTransform& t = s.body->getWorldTransform();
        Quat q = FromBt(t.getRotation()).Normalized();
        // Undoes the shift made in BuildBody: an upright body whose centre lies 0.5 above its
        // origin and now stands at y = 2 puts the object at y = 1.5.
        rb->transform().SetPositionAndRotation(FromBt(t.getOrigin()) - q * s.centerOfMass, q);
        s.version = rb->transform().version();
        if (rb->interpolate()) {
            // Blending starts from the last stepped pose only if that was one step ago. After a
            // rest the new pose serves as both ends, so the body is not drawn sliding from an old
            // place.
            const bool continues = s.steppedAt == stepCount_ - 1;
            s.previousPosition = continues ? s.steppedPosition : rb->transform().position();
            s.previousRotation = continues ? s.steppedRotation : q;
            s.steppedPosition = rb->transform().position();
            s.steppedRotation = q;
            s.steppedAt = stepCount_;
        }
        // The children moved along with the body; recording it saves SyncPoses from checking them
        // all again.
        for (std::size_t i = 0; i < s.children.size(); ++i)
            s.childVersions[i] = s.children[i]->transform().version();
    }
}

void PhysicsScene::ShowBlendedPoses(float fraction) {
    if (!interpolation_) return;
    const float t = std::clamp(fraction, 0.f, 1.f);
    for (Rigidbody* rb : bodies_) {
        auto& s = *rb->state_;
        // Only a body the last step moved, and that nothing has moved since.
        if (!rb->interpolate() || s.steppedAt != stepCount_ || rb->transform().version() != s.version)
            continue;
        // From x = 1 to x = 2 a fraction of 0.25 shows 1.25. Only the transform moves and
        // s.version stays behind, so RestoreSteppedPoses must run before the next SyncPoses, which
        // would otherwise teleport the body to the drawn pose.
        rb->transform().SetPositionAndRotation(Vec3::Lerp(s.previousPosition, s.steppedPosition, t),
                                               Quat::Slerp(s.previousRotation, s.steppedRotation, t));
        s.showingBlend = true;
        s.blendVersion = rb->transform().version();
    }
}

void PhysicsScene::RestoreSteppedPoses() {
    for (Rigidbody* rb : bodies_) {
        auto& s = *rb->state_;
        if (!s.showingBlend) continue;
        s.showingBlend = false;
        // Moved by code since it was drawn: that move stands and teleports the body as usual.
        if (rb->transform().version() != s.blendVersion) continue;
        rb->transform().SetPositionAndRotation(s.steppedPosition, s.steppedRotation);
        s.version = rb->transform().version();
    }
}

void PhysicsScene::Step(float dt) {
    if (dt <= 0) return;
    lastStep_ = dt;
    // Raised before the stages run, because contact stamps and interpolation compare against this
    // number.
    ++stepCount_;
    SyncStructure();
    SyncPoses();
    SyncJoints();
    for (Rigidbody* rb : bodies_)
        if (!rb->state_->wheels.empty() && rb->state_->body) wheels_->Update(*rb, dt);
    ApplyDragAndRecordVelocities(dt);
    // With 0 substeps Bullet makes exactly one step of length dt and keeps no remainder.
    world_->stepSimulation(dt, 0, dt);
    MaintainBroadphase();
    WriteBack();
    // Things that hang under moved bodies (triggers, kinematic riders) follow them now.
    SyncPoses();
    CollectContacts();
    // Last, so that callbacks find transforms and world in agreement and can change them without
    // upsetting a stage still to come.
    DispatchQueue();
}

}  // namespace narik::detail
