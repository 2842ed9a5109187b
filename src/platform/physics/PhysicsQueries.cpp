/*
 * Answers ray casts and sphere overlaps from the collision objects that PhysicsScene keeps in
 * Bullet. Each query first lets the scene finish pending rebuilds, then narrows candidate boxes
 * down to shapes and colliders, with a QueryFilter deciding what may be reported. Single rays walk
 * the broadphase trees, while RaycastTogether gathers the leaves near all its rays once and tests
 * each ray against that list. Both feed RayQuery, whose `closest` shrinks with each nearer hit, so
 * fewer boxes and shapes remain worth testing. Sphere overlaps leave the search to Bullet's
 * contactTest and collect through OverlapCollector.
 */
#include "platform/physics/PhysicsQueries.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeRaycast.h"

namespace narik::detail {

namespace {

// Which colliders a query may report.
struct QueryFilter {
    const PhysicsScene& scene;
    std::uint32_t mask;
    bool triggers;
    const Rigidbody* ignoreBody = nullptr;
    const Collider* requester = nullptr;

    // With a requester, the layer matrix and the excluded layers of both sides count as well as
    // the mask, so the ray reports only what that collider could collide with.
    bool Accept(const Collider& c) const {
        if (!(mask & layers::Bit(c.gameObject().layer))) return false;
        if (!triggers && c.isTrigger()) return false;
        if (&c == requester) return false;
        if (ignoreBody && c.attachedRigidbody() == ignoreBody) return false;
        if (requester && !scene.CanCollide(*requester, c)) return false;
        return true;
    }
    // A coarse test of a whole object. A body passes as soon as one child does, so the child
    // actually hit has to be asked again; a body without colliders does not pass.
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

// One ray cast. It walks the broadphase itself and answers boxes, spheres and capsules (alone or as
// a body's compound children) with exact tests; other shapes (meshes) go to Bullet's own ray test.
struct RayQuery : btBroadphaseRayCallback {
    RayQuery(const PhysicsScene& s, QueryFilter f, btVector3 from_, btVector3 to_, bool all_, bool exact_)
        : scene(s), filter(f), from(from_), to(to_), all(all_), exact(exact_) {
        // Both ends must differ, since a zero delta cannot be normalized; the casts turn such rays
        // away before they get here.
        btVector3 delta = to - from;
        ray = {from, delta.normalized(), delta.length()};
        // The broadphase walk wants the inverse direction, its signs and the ray's length in it.
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge inverse instead of a division by zero. A ray with delta
            // (0, 0, -4) has direction (0, 0, -1), a z inverse of -1, its sign set on z only, and
            // a length of 4.
            m_rayDirectionInverse[i] =
                ray.dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / ray.dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = ray.dir.dot(delta);
        if (all) hits.reserve(8);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at the very start of the ray.
        if (closest == btScalar(0)) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!filter.AcceptObject(object)) return true;
        const btCollisionShape& shape = *object->getCollisionShape();
        if (!exact) {
            TestWithBullet(*object, shape, object->getWorldTransform(), -1);
        } else if (HasExactRaycast(shape)) {
            TestExact(*object, shape, object->getWorldTransform(), -1);
        } else if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int i = 0, n = compound.getNumChildShapes(); i < n; ++i) {
                const btCollisionShape& child = *compound.getChildShape(i);
                // A child's pose is stored relative to the body, so it is combined with the
                // body's. The index i travels along because ColliderAt needs it to tell which of
                // the body's colliders was hit.
                btTransform pose = object->getWorldTransform() * compound.getChildTransform(i);
                if (HasExactRaycast(child)) {
                    TestExact(*object, child, pose, i);
                } else {
                    TestWithBullet(*object, child, pose, i);
                }
            }
        } else {
            TestWithBullet(*object, shape, object->getWorldTransform(), -1);
        }
        return true;
    }

    void TestExact(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
                   int child) {
        // AcceptObject let a body through for the sake of any one child, so this child is checked
        // on its own account.
        Collider* c = scene.ColliderAt(&object, child);
        if (!c || !filter.Accept(*c)) return;
        ShapeEntry entry;
        // Like Bullet's test: only a hit nearer than the nearest so far counts (the whole ray for "all").
        if (!RaycastShape(shape, pose, ray, ray.length * closest, entry)) return;
        Offer(*c, ray.length > 0 ? entry.distance / ray.length : btScalar(0), entry.normal);
    }

    // Bullet's ray test of one shape; a compound's child is named by `child`, a mesh's hit by its own
    // triangle otherwise (that index means nothing to a standalone collider).
    void TestWithBullet(btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
                        int child) {
        struct Results : btCollisionWorld::RayResultCallback {
            explicit Results(RayQuery& q, int i) : query(q), child(i) {
                // Starting from the nearest hit so far lets Bullet drop farther ones early. With
                // back faces filtered, a triangle is hit only from its front.
                m_closestHitFraction = q.closest;
                m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
            }
            btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
                int index =
                    child >= 0 ? child : (r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
                Collider* c = query.scene.ColliderAt(r.m_collisionObject, index);
                if (c && query.filter.Accept(*c)) {
                    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                                     : r.m_collisionObject->getWorldTransform().getBasis() *
                                                           r.m_hitNormalLocal;
                    query.Offer(*c, r.m_hitFraction, n.normalized());
                }
                // Bullet limits the rest of its search to the returned fraction. In an "all" query
                // closest stays 1, so nothing is cut off and one mesh can offer several triangles.
                m_closestHitFraction = query.closest;
                return m_closestHitFraction;
            }
            RayQuery& query;
            int child;
        } results(*this, child);
        // A ray has no orientation: both ends carry the identity rotation and only their origins
        // matter.
        btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
        btCollisionWorld::rayTestSingle(fromPose, toPose, &object, &shape, pose, results);
    }

    void Offer(Collider& c, btScalar fraction, const btVector3& normal) {
        // A ray that starts inside a convex shape reports its far side: such a collider is not hit.
        if (normal.dot(to - from) > 0) return;
        // Only a strictly nearer hit replaces the current one, so at equal distance the hit found
        // first stays.
        if (!all && fraction >= closest) return;
        RaycastHit hit;
        hit.collider = &c;
        hit.normal = FromBt(normal);
        hit.point = FromBt(from.lerp(to, fraction));
        // A fraction of 0.25 on a ray 20 long gives a distance of 5.
        hit.distance = ray.length * fraction;
        if (all) {
            hits.push_back(hit);
            return;
        }
        closest = fraction;
        best = hit;
        found = true;
    }

    const PhysicsScene& scene;
    QueryFilter filter;
    btVector3 from, to;
    RaySegment ray;
    bool all;
    bool exact;
    btScalar closest = 1;  // fraction of the ray of the nearest hit so far (all: stays 1)
    bool found = false;
    RaycastHit best;
    std::vector<RaycastHit> hits;
    // How far along the ray a box must start to still matter.
    btScalar Reach() const { return ray.length * closest; }
};

// Walks one of the broadphase's trees nearest child first, skipping boxes beyond the nearest hit.
void WalkTree(const btDbvtNode* root, RayQuery& query) {
    if (!root) return;
    // The stack holds nodes whose boxes the ray is known to cross. The root is tested before the
    // loop and children before they are pushed, so a popped node needs no test of its own.
    const btDbvtNode* stack[256];
    int depth = 0;
    btScalar tmin;
    btVector3 bounds[2] = {root->volume.Mins(), root->volume.Maxs()};
    if (!btRayAabb2(query.from, query.m_rayDirectionInverse, query.m_signs, bounds, tmin, 0, query.Reach()))
        return;
    stack[depth++] = root;
    while (depth > 0) {
        const btDbvtNode* node = stack[--depth];
        if (node->isleaf()) {
            query.process(static_cast<const btBroadphaseProxy*>(node->data));
            continue;
        }
        // Read again at each inner node, because a leaf visited in between may have brought the
        // nearest hit closer. A node pushed under an older, longer reach is still visited, but its
        // shapes are tested against the current one.
        btScalar reach = query.Reach();
        btScalar t[2];
        bool hit[2];
        for (int i = 0; i < 2; ++i) {
            const btDbvtNode* child = node->childs[i];
            btVector3 b[2] = {child->volume.Mins(), child->volume.Maxs()};
            hit[i] = btRayAabb2(query.from, query.m_rayDirectionInverse, query.m_signs, b, t[i], 0, reach);
        }
        // Up to two pushes follow, so branching off above 252 keeps the depth within the 256
        // entries. The recursive call starts with an empty stack of its own.
        if (depth > 252) {  // a degenerate tree: fall back to visiting in any order, without the stack
            for (int i = 0; i < 2; ++i)
                if (hit[i]) WalkTree(node->childs[i], query);
            continue;
        }
        // The nearer child is popped first.
        if (hit[0] && hit[1]) {
            // With entry distances 5 and 2 the child at 5 is pushed first and the one at 2 lies on
            // top. A hit found there may then rule out boxes farther along the ray.
            int nearer = t[0] <= t[1] ? 0 : 1;
            stack[depth++] = node->childs[1 - nearer];
            stack[depth++] = node->childs[nearer];
        } else if (hit[0]) {
            stack[depth++] = node->childs[0];
        } else if (hit[1]) {
            stack[depth++] = node->childs[1];
        }
    }
}

// Both of the broadphase's trees: moving objects and those that have settled.
void WalkBroadphase(btBroadphaseInterface& broadphase, RayQuery& query) {
    // The cast holds because PhysicsScene creates its broadphase as a btDbvtBroadphase. The second
    // walk begins with the reach the first one left, so the order affects cost and ties, not the
    // nearest distance.
    auto& dbvt = static_cast<btDbvtBroadphase&>(broadphase);
    WalkTree(dbvt.m_sets[0].m_root, query);
    WalkTree(dbvt.m_sets[1].m_root, query);
}

// The caller has already matched this node's box. Leaves are recognized before childs is read,
// since Bullet keeps a leaf's proxy in the same storage as the child pointers.
void GatherLeaves(const btDbvtNode* node, const btDbvtVolume& box, std::vector<const void*>& out) {
    if (node->isleaf()) {
        out.push_back(node);
        return;
    }
    for (const btDbvtNode* child : node->childs)
        if (Intersect(child->volume, box)) GatherLeaves(child, box, out);
}

// The leaves of both trees whose boxes overlap `box`, for rays that stay inside it.
void GatherLeaves(btBroadphaseInterface& broadphase, const btDbvtVolume& box, std::vector<const void*>& out) {
    auto& dbvt = static_cast<btDbvtBroadphase&>(broadphase);
    // One stack serves both trees, as it is empty again when a tree is done. The leaves come out
    // in no useful order; each ray later keeps its own nearest hit.
    const btDbvtNode* stack[256];
    for (const btDbvtNode* root : {dbvt.m_sets[0].m_root, dbvt.m_sets[1].m_root}) {
        if (!root || !Intersect(root->volume, box)) continue;
        int depth = 0;
        stack[depth++] = root;
        while (depth > 0) {
            const btDbvtNode* node = stack[--depth];
            if (node->isleaf()) {
                out.push_back(node);
                continue;
            }
            for (const btDbvtNode* child : node->childs) {
                if (!Intersect(child->volume, box)) continue;
                if (depth < 256) {
                    stack[depth++] = child;
                } else {  // a degenerate tree: the rest of this branch without the stack
                    GatherLeaves(child, box, out);
                }
            }
        }
    }
}

// Gathers the colliders that touch the probe, each one once. Bullet asks needsCollision for an
// object first and then reports its contact points, which can be several for one collider.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const PhysicsScene& s, QueryFilter f, const btCollisionObject& p)
        : scene(s), filter(f), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptObject(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points where the shapes are close but still apart; their distance is
        // positive.
        if (cp.getDistance() > 0) return 0;
        // The probe can be on either side of a reported point, and the index that names the child
        // has to come from the other side.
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

PhysicsQueries::PhysicsQueries(PhysicsScene& scene, btBroadphaseInterface& broadphase,
                               btCollisionWorld& world)
    : scene_(scene), broadphase_(broadphase), world_(world) {}

bool PhysicsQueries::CastRay(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                             bool hitTriggers, RaycastHit* hit, const Rigidbody* ignoreBody,
                             const Collider* requester, bool exactShapes) {
    // Finishes pending attaches and body builds, so that child indices match the colliders in
    // children. It does not read moved transforms; SyncPoses does that.
    scene_.SyncStructure();
    Vec3 dir = direction.Normalized();
    // The negated comparison also turns away a NaN distance, which a plain maxDistance <= 0 would
    // let through.
    if (dir.SqrLength() == 0 || !(maxDistance > 0)) return false;
    // An infinite distance becomes 100000 here, since an end point at infinity would spoil the
    // ray's length and direction.
    maxDistance = std::min(maxDistance, 1e5f);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayQuery query(scene_, {scene_, mask, hitTriggers, ignoreBody, requester}, from, to, false, exactShapes);
    WalkBroadphase(broadphase_, query);
    // The caller's hit is left untouched on a miss, and a null pointer asks only whether something
    // was hit.
    if (query.found && hit) *hit = query.best;
    return query.found;
}

int PhysicsQueries::RaycastTogether(const RaySpec* rays, int count, RayAnswer* answers, bool stopAtFirstHit) {
    scene_.SyncStructure();
    segments_.clear();
    // The box starts inside out and grows with each valid ray. Rays from (0, 1, 0) and (2, 1, 0),
    // both going 1 down, give a box from (0, 0, 0) to (2, 1, 0).
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (int i = 0; i < count; ++i) {
        const RaySpec& r = rays[i];
        Vec3 dir = r.direction.Normalized();
        const bool valid = dir.SqrLength() != 0 && r.maxDistance > 0;
        const float length = std::min(r.maxDistance, 1e5f);
        const Vec3 end = valid ? r.origin + dir * length : r.origin;
        // A ray without direction or length gets a segment too, so that segments_[i] stays ray
        // i's.
        segments_.push_back({r.origin, end, valid});
        const btVector3 from = ToBt(r.origin), to = ToBt(end);
        if (!valid) continue;
        lo.setMin(from);
        lo.setMin(to);
        hi.setMax(from);
        hi.setMax(to);
    }
    leaves_.clear();
    // Without a single valid ray the box is still inside out and nothing is gathered. The leaf
    // pointers are good for this call only, because later changes to the trees may free or reuse
    // the nodes.
    if (lo.x() <= hi.x()) GatherLeaves(broadphase_, btDbvtVolume::FromMM(lo, hi), leaves_);
    for (int i = 0; i < count; ++i) {
        RayAnswer& answer = answers[i];
        // Cleared for each ray reached, because callers may pass in answers from an earlier call.
        // On a miss the old hit stays in place, so `found` has to be read first.
        answer.found = false;
        const RaySpec& r = rays[i];
        const auto& segment = segments_[static_cast<std::size_t>(i)];
        if (segment.valid) {
            RayQuery query(scene_, {scene_, r.mask, r.hitTriggers, r.ignoreBody, r.requester},
                           ToBt(segment.from), ToBt(segment.to), false, true);
            // A walk of the trees for this ray alone would reach exactly the leaves whose boxes it
            // crosses, and all of them lie in the box round every ray.
            for (const void* leaf : leaves_) {
                if (query.closest == btScalar(0)) break;
                const auto* node = static_cast<const btDbvtNode*>(leaf);
                btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
                btScalar t;
                // The shared box is only a rough choice, so each leaf is tested against this ray,
                // with a reach that shrinks as hits are found.
                if (btRayAabb2(query.from, query.m_rayDirectionInverse, query.m_signs, bounds, t, 0,
                               query.Reach()))
                    query.process(static_cast<const btBroadphaseProxy*>(node->data));
            }
            answer.found = query.found;
            if (query.found) answer.hit = query.best;
        }
        // Returns a count, not an index: if rays 0 and 1 miss and ray 2 hits, the result is 3 and
        // the later answers are not written.
        if (answer.found && stopAtFirstHit) return i + 1;
    }
    return count;
}

int PhysicsQueries::RaycastFirst(Vec3 origin, std::span<const Vec3> directions, float maxDistance,
                                 std::uint32_t mask, bool hitTriggers, RaycastHit& hit) {
    fan_.clear();
    for (Vec3 direction : directions) fan_.push_back({origin, direction, maxDistance, mask, hitTriggers});
    fanAnswers_.resize(fan_.size());
    const int cast = RaycastTogether(fan_.data(), static_cast<int>(fan_.size()), fanAnswers_.data(), true);
    // The last ray cast is the one that hit, or else all of them missed. With five directions and
    // a hit on the third, cast is 3, the hit is in fanAnswers_[2] and 2 is returned. No directions
    // give a cast of 0.
    if (cast == 0 || !fanAnswers_[static_cast<std::size_t>(cast - 1)].found) return -1;
    hit = fanAnswers_[static_cast<std::size_t>(cast - 1)].hit;
    return cast - 1;
}

std::vector<RaycastHit> PhysicsQueries::CastRayAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                   std::uint32_t mask, bool hitTriggers, bool exactShapes) {
    scene_.SyncStructure();
    Vec3 dir = direction.Normalized();
    if (dir.SqrLength() == 0 || !(maxDistance > 0)) return {};
    maxDistance = std::min(maxDistance, 1e5f);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayQuery query(scene_, {scene_, mask, hitTriggers}, from, to, true, exactShapes);
    WalkBroadphase(broadphase_, query);
    // Hits arrive in the order the trees were walked, which is only roughly by distance. Those at
    // equal distance end up in no fixed order.
    std::sort(query.hits.begin(), query.hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // The move has to be written out: hits is a member of a local object, so returning it plainly
    // would copy the vector.
    return std::move(query.hits);
}

bool PhysicsQueries::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                             bool hitTriggers, RaycastHit* hit, const Rigidbody* ignoreBody,
                             const Collider* requester) {
    return CastRay(origin, direction, maxDistance, mask, hitTriggers, hit, ignoreBody, requester, true);
}

std::vector<RaycastHit> PhysicsQueries::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                   std::uint32_t mask, bool hitTriggers) {
    return CastRayAll(origin, direction, maxDistance, mask, hitTriggers, true);
}

bool PhysicsQueries::RaycastWithBulletShapes(Vec3 origin, Vec3 direction, float maxDistance,
                                             std::uint32_t mask, bool hitTriggers, RaycastHit* hit,
                                             const Rigidbody* ignoreBody, const Collider* requester) {
    return CastRay(origin, direction, maxDistance, mask, hitTriggers, hit, ignoreBody, requester, false);
}

std::vector<RaycastHit> PhysicsQueries::RaycastAllWithBulletShapes(Vec3 origin, Vec3 direction,
                                                                   float maxDistance, std::uint32_t mask,
                                                                   bool hitTriggers) {
    return CastRayAll(origin, direction, maxDistance, mask, hitTriggers, false);
}

std::vector<Collider*> PhysicsQueries::OverlapSphere(Vec3 center, float radius, std::uint32_t mask,
                                                     bool hitTriggers) {
    scene_.SyncStructure();
    if (!(radius > 0)) return {};
    btSphereShape sphere(radius);
    btCollisionObject probe;
    // The probe lives on the stack and is not added to the world. Its shape carries no user
    // pointer, so CompoundChildFilter lets its pairs through and the choice is left to
    // OverlapCollector.
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector cb(scene_, {scene_, mask, hitTriggers}, probe);
    world_.contactTest(&probe, cb);
    return std::move(cb.found);
}

}  // namespace narik::detail
