#pragma once

// Internals of the physics service, shared by the .cpp files of this folder only. Bullet's types are
// only forward-declared here: the Bullet headers themselves are included by .cpp files alone.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MovedColliders.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

class btVector3;
class btQuaternion;
class btTransform;
class btCollisionShape;
class btCollisionObject;
class btRigidBody;
class btCompoundShape;
class btDiscreteDynamicsWorld;
class btTriangleIndexVertexArray;
struct btTriangleInfoMap;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btTypedConstraint;
struct btOverlapFilterCallback;

namespace narik {

class Engine;
class Collider;
class Rigidbody;
class WheelCollider;
class CharacterController;
class CharacterJoint;

namespace detail {

btVector3 ToBt(Vec3 v);
Vec3 FromBt(const btVector3& v);
btQuaternion ToBt(Quat q);
Quat FromBt(const btQuaternion& q);

// What a Bullet collision object's user pointer leads back to: a standalone collider, or a body
// whose compound children are `BodyState::children` in child order.
struct ObjectOwner {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
};

class PhysicsScene;
class PhysicsQueries;
class TriggerDispatcher;
class WheelPhysics;

struct ColliderState {
    ColliderState();
    ~ColliderState();
    PhysicsScene* scene = nullptr;
    bool registered = false;    // enabled and active: wants to be in the world
    bool needsBuild = true;     // shape or attachment must be rebuilt
    bool removing = false;      // leaving while events are dispatched; its events are skipped
    Rigidbody* body = nullptr;  // the body it moves with
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone object (static, trigger, controller)
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btTriangleInfoMap> edgeInfo;
    std::vector<float> meshVertices;
    std::vector<int> meshIndices;
    Vec3 builtScale{1, 1, 1};
    ObjectOwner owner;
    unsigned version = ~0u;
    int layer = 0;
    // Re-parented (it or an ancestor) since the body it belongs to was last looked up.
    bool ancestryChanged = true;
};

struct BodyState {
    BodyState();
    ~BodyState();
    PhysicsScene* scene = nullptr;
    bool registered = false;
    bool needsBuild = true;
    bool collidersAttached = false;  // some collider has been given to it (and may still be)
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> emptyShape;
    std::vector<Collider*> children;
    std::vector<unsigned> childVersions;
    std::vector<WheelCollider*> wheels;
    ObjectOwner owner;
    unsigned version = ~0u;
    Vec3 centerOfMass{};
    bool customCenterOfMass = false;
    Vec3 velocity{};  // kept while no Bullet body exists
    Vec3 angularVelocity{};
    Vec3 preStepVelocity{};
    bool hasTargetPosition = false, hasTargetRotation = false;
    Vec3 targetPosition{};
    Quat targetRotation{};
    // Interpolation: the poses after the last two steps that moved the body, and whether its
    // transform shows a pose between them (and which version of it, to tell a move from code).
    Vec3 previousPosition{}, steppedPosition{};
    Quat previousRotation{}, steppedRotation{};
    std::int64_t steppedAt = -1;
    bool showingBlend = false;
    unsigned blendVersion = ~0u;
};

struct JointState {
    JointState();
    ~JointState();
    PhysicsScene* scene = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    const btRigidBody* a = nullptr;  // the bodies it holds, while it holds them
    const btRigidBody* b = nullptr;
};

// The Bullet world behind PhysicsWorld, with the bookkeeping of colliders, bodies and contacts.
class PhysicsScene {
  public:
    explicit PhysicsScene(Engine& engine);
    ~PhysicsScene();

    Engine& engine() { return engine_; }
    btDiscreteDynamicsWorld& world() { return *world_; }

    // --- registration, from the components ---
    void Register(Collider& c);
    void Unregister(Collider& c);  // disabled or deactivated: leaves with exit events
    void Forget(Collider& c);      // destroyed: every reference dropped, no events
    void Rebuild(Collider& c);     // shape or trigger flag changed
    void FilterChanged(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    void Forget(Rigidbody& rb);
    void Rebuild(Rigidbody& rb);
    void Register(CharacterJoint& joint);
    void Unregister(CharacterJoint& joint);
    // Builds whatever registration left pending; queries and body accessors call it first.
    void SyncStructure();

    // --- the step ---
    void Step(float dt);
    // Render interpolation (off by default): ShowBlendedPoses puts each interpolated body that moved
    // in the last step at `fraction` of the way from its previous pose to its stepped one;
    // RestoreSteppedPoses puts back the stepped pose of every body that code has not moved since.
    void SetInterpolation(bool on) { interpolation_ = on; }
    bool interpolation() const { return interpolation_; }
    void ShowBlendedPoses(float fraction);
    void RestoreSteppedPoses();
    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 g);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool IgnoresLayers(int a, int b) const;
    bool CanCollide(const Collider& a, const Collider& b) const;
    bool NeedsPair(const ObjectOwner& a, const ObjectOwner& b) const;
    int objectCount() const;
    // Counts every body built into or removed from the world.
    std::uint64_t bodyGeneration() const { return bodyGeneration_; }

    // Ray casts and overlaps (PhysicsQueries.cpp).
    PhysicsQueries& queries() { return *queries_; }

    // --- characters (CharacterController.cpp) ---
    std::uint32_t MoveController(CharacterController& cc, Vec3 displacement);

    // --- used by the components ---
    Collider* ColliderAt(const btCollisionObject* object, int childIndex) const;
    void PlaceStandalone(Collider& c);  // puts a standalone object at its transform's pose
    void TeleportBody(Rigidbody& rb, bool resetVelocity);
    Vec3 BodyCenterOfMass(const Rigidbody& rb) const;
    void WakeBody(Rigidbody& rb);

  private:
    struct PairKey {
        Collider* a;
        Collider* b;
        bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
    };
    struct PairKeyHash {
        std::size_t operator()(const PairKey& k) const {
            return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
        }
    };
    struct PairContact {
        bool trigger = false;
        std::vector<ContactPoint> points;  // seen from `a`
        Vec3 relativeVelocity;             // of b relative to a
        Vec3 impulse;                      // on a
        std::int64_t seenStep = 0;
    };
    enum class EventKind { Enter, Stay, Exit };
    struct PendingEvent {
        EventKind kind;
        PairKey key;
        PairContact data;
    };

    // structure
    Rigidbody* ResolveBody(const Collider& c) const;
    bool BelongsElsewhere(Collider& c, const Rigidbody* current);
    void Attach(Collider& c, Rigidbody* body);
    void Detach(Collider& c);
    void BuildBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void ReAdd(btCollisionObject& object);
    void MarkDirty() { structureDirty_ = true; }

    // Rebuilds the broadphase's tree of static objects once a scene load has added a batch of them
    // (PhysicsBroadphase.cpp).
    void MaintainBroadphase();

    // step parts
    void SyncPoses();
    void ApplyDragAndRecordVelocities(float dt);
    void WriteBack();
    // joints (CharacterJoint.cpp): a constraint for every joint whose bodies are both built, and
    // none left on a body about to go.
    void SyncJoints();
    void Release(CharacterJoint& joint);
    void ReleaseJointsOf(const btRigidBody* body);
    Vec3 VelocityOf(const Collider& c) const;

    // events (PhysicsEvents.cpp)
    void CollectContacts();
    PairContact& NoteContact(Collider& c0, Collider& c1, bool trigger, bool& swapped);
    void EndPairs(Collider& c);
    void DispatchQueue();
    void Send(EventKind kind, Collider& self, Collider& other, const PairContact& data, bool selfIsA);

    Engine& engine_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<TriggerDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<PhysicsQueries> queries_;
    std::unique_ptr<WheelPhysics> wheels_;

    Vec3 gravity_{0, -9.81f, 0};
    std::uint32_t ignoreMatrix_[32] = {};
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<CharacterJoint*> joints_;
    bool jointsPending_ = false;
    std::uint64_t bodyGeneration_ = 0;  // a joint or a body came since the joints were last looked at
    MovedColliders moved_;  // the registered colliders that moved or changed layer since the last sync
    bool structureDirty_ = false;
    float lastStep_ = 0.02f;

    std::unordered_map<PairKey, PairContact, PairKeyHash> pairs_;
    std::unordered_map<PairKey, PairContact, PairKeyHash> current_;
    std::vector<PendingEvent> queue_;
    std::vector<Collider*> pendingRemovals_;
    bool dispatching_ = false;
    std::int64_t stepCount_ = 0;
    bool interpolation_ = false;
    int fixedLeavesAtRebuild_ = 0;
    int fixedLeavesLastStep_ = 0;
};

}  // namespace detail
}  // namespace narik
