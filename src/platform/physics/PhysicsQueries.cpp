#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"

namespace narik::detail {

namespace {

// Which colliders a query may report.
struct QueryFilter {
    const PhysicsScene& scene;
    std::uint32_t mask;
    bool triggers;
    const Rigidbody* ignoreBody = nullptr;
    const Collider* requester = nullptr;

    bool Accept(const Collider& c) const {
        if (!(mask & layers::Bit(c.gameObject().layer))) return false;
        if (!triggers && c.isTrigger()) return false;
        if (&c == requester) return false;
        if (ignoreBody && c.attachedRigidbody() == ignoreBody) return false;
        if (requester && !scene.CanCollide(*requester, c)) return false;
        return true;
    }
    bool AcceptObject(const btCollisionObject* o) const {
        auto* owner = o ? static_cast<const ObjectOwner*>(o->getUserPointer()) : nullptr;
        if (!owner) return false;
        if (owner->collider) return Accept(*owner->collider);
        if (!owner->body || owner->body == ignoreBody) return false;
        for (Collider* c : owner->body->internalState()->children)
            if (Accept(*c)) return true;
        return false;
    }
};

struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const PhysicsScene& s, QueryFilter f, btVector3 from_, btVector3 to_, bool all_)
        : scene(s), filter(f), from(from_), to(to_), all(all_) {
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptObject(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = scene.ColliderAt(r.m_collisionObject, child);
        if (!c || !filter.Accept(*c)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A ray that starts inside a convex shape reports its far side: such a collider is not hit.
        if (n.dot(to - from) > 0) return m_closestHitFraction;
        RaycastHit hit;
        hit.collider = c;
        hit.normal = FromBt(n.normalized());
        hit.point = FromBt(from.lerp(to, r.m_hitFraction));
        hit.distance = (to - from).length() * r.m_hitFraction;
        if (all) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = hit;
        found = true;
        return r.m_hitFraction;
    }
    const PhysicsScene& scene;
    QueryFilter filter;
    btVector3 from, to;
    bool all;
    bool found = false;
    RaycastHit best;
    std::vector<RaycastHit> hits;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const PhysicsScene& s, QueryFilter f, const btCollisionObject& p)
        : scene(s), filter(f), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptObject(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        bool probeFirst = w0->getCollisionObject() == &probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = scene.ColliderAt(other, probeFirst ? index1 : index0);
        if (c && filter.Accept(*c) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
    const PhysicsScene& scene;
    QueryFilter filter;
    const btCollisionObject& probe;
    std::vector<Collider*> found;
};

}  // namespace

bool PhysicsScene::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                           bool hitTriggers, RaycastHit* hit, const Rigidbody* ignoreBody,
                           const Collider* requester) {
    SyncStructure();
    Vec3 dir = direction.Normalized();
    if (dir.SqrLength() == 0 || !(maxDistance > 0)) return false;
    maxDistance = std::min(maxDistance, 1e5f);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayCollector cb(*this, {*this, mask, hitTriggers, ignoreBody, requester}, from, to, false);
    world_->rayTest(from, to, cb);
    if (cb.found && hit) *hit = cb.best;
    return cb.found;
}

std::vector<RaycastHit> PhysicsScene::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::uint32_t mask, bool hitTriggers) {
    SyncStructure();
    Vec3 dir = direction.Normalized();
    if (dir.SqrLength() == 0 || !(maxDistance > 0)) return {};
    maxDistance = std::min(maxDistance, 1e5f);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayCollector cb(*this, {*this, mask, hitTriggers}, from, to, true);
    world_->rayTest(from, to, cb);
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return std::move(cb.hits);
}

std::vector<Collider*> PhysicsScene::OverlapSphere(Vec3 center, float radius, std::uint32_t mask,
                                                   bool hitTriggers) {
    SyncStructure();
    if (!(radius > 0)) return {};
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector cb(*this, {*this, mask, hitTriggers}, probe);
    world_->contactTest(&probe, cb);
    return std::move(cb.found);
}

}  // namespace narik::detail
