/*
 * Replaces Bullet's contact generation by a plain overlap test for pairs in which a side has no
 * contact response. findAlgorithm places a TriggerPair in the dispatcher's algorithm memory, and
 * each processCollision run rewrites that pair's list of overlapping leaves. Pairs enter
 * themselves in pairs_ when built and leave it when destroyed, so the dispatcher must outlive
 * them.
 */
#include "platform/physics/TriggerDispatcher.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <LinearMath/btPoolAllocator.h>

#include <new>

#include "platform/physics/ShapeOverlap.h"

namespace narik::detail {

namespace {

// One child that CanTellOverlap refuses, a nested compound included, leaves the whole pair to
// Bullet. An empty compound passes and simply yields no leaves to overlap.
bool Answerable(const btCollisionShape& shape) {
    if (!shape.isCompound()) return CanTellOverlap(shape);
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (!CanTellOverlap(*compound.getChildShape(i))) return false;
    return true;
}

// Calls fn(shape, pose, childIndex) for every leaf: a compound's children, else the shape itself.
template <typename Fn>
void ForEachLeaf(const btCollisionShape& shape, const btTransform& pose, Fn&& fn) {
    if (!shape.isCompound()) {
        fn(shape, pose, -1);
        return;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    // A child's transform is relative to its compound, so it is applied before the compound's
    // world pose.
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        fn(*compound.getChildShape(i), pose * compound.getChildTransform(i), i);
}

}  // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    // Algorithms come from Bullet's pool, whose slots are sized for its own algorithms.
    fitsPool_ =
        config->getCollisionAlgorithmPool()->getElementSize() >= static_cast<int>(sizeof(TriggerPair));
}

btCollisionAlgorithm* TriggerDispatcher::findAlgorithm(const btCollisionObjectWrapper* body0Wrap,
                                                       const btCollisionObjectWrapper* body1Wrap,
                                                       btPersistentManifold* sharedManifold,
                                                       ebtDispatcherQueryType queryType) {
    // Only a broadphase pair itself; compound children and queries keep Bullet's algorithms.
    bool wholePair = queryType == BT_CONTACT_POINT_ALGORITHMS && !body0Wrap->m_parent && !body1Wrap->m_parent;
    const btCollisionObject* o0 = body0Wrap->getCollisionObject();
    const btCollisionObject* o1 = body1Wrap->getCollisionObject();
    if (fitsPool_ && wholePair && (!o0->hasContactResponse() || !o1->hasContactResponse()) &&
        Answerable(*body0Wrap->getCollisionShape()) && Answerable(*body1Wrap->getCollisionShape())) {
        // Bullet ends an algorithm by calling its destructor and handing the memory back to the
        // dispatcher, so the object is built in place in memory from that same dispatcher.
        void* memory = allocateCollisionAlgorithm(static_cast<int>(sizeof(TriggerPair)));
        return new (memory) TriggerPair(*this, o0, o1);
    }
    return btCollisionDispatcher::findAlgorithm(body0Wrap, body1Wrap, sharedManifold, queryType);
}

TriggerDispatcher::TriggerPair::TriggerPair(TriggerDispatcher& owner, const btCollisionObject* body0,
                                            const btCollisionObject* body1)
    : btCollisionAlgorithm(btCollisionAlgorithmConstructionInfo(&owner, 0)),
      owner_(owner),
      body0_(body0),
      body1_(body1),
      slot_(owner.pairs_.size()) {
    owner.pairs_.push_back(this);
}

// Removes the pair in constant time by moving the last one into its slot. Destroying slot 0 of
// three puts the third pair there with slot_ 0 and leaves two; the last pair just overwrites
// itself before the pop. The slot_ update is what keeps later removals right.
TriggerDispatcher::TriggerPair::~TriggerPair() {
    auto& pairs = owner_.pairs_;
    pairs[slot_] = pairs.back();
    pairs[slot_]->slot_ = slot_;
    pairs.pop_back();
}

void TriggerDispatcher::TriggerPair::processCollision(const btCollisionObjectWrapper* body0Wrap,
                                                      const btCollisionObjectWrapper* body1Wrap,
                                                      const btDispatcherInfo&, btManifoldResult*) {
    // Overlaps from the previous run must go first, or leaves that have since parted would still
    // be listed.
    overlaps_.clear();
    const btCollisionShape& shape0 = *body0Wrap->getCollisionShape();
    const btCollisionShape& shape1 = *body1Wrap->getCollisionShape();
    // Compound children pass the same layer filter Bullet's compound algorithm asks.
    auto childAllowed = [](const btCollisionShape& whole, const btCollisionShape& other, int child,
                           const btCollisionShape& leaf) {
        // Plain shapes pass unasked, as do children when no callback is installed.
        return child < 0 || !whole.isCompound() || !gCompoundChildShapePairCallback ||
               gCompoundChildShapePairCallback(&other, &leaf);
    };
    // Tests each allowed leaf of one object against each of the other: a three-child compound
    // touching a plain sphere with its first and last child records {0, -1} and {2, -1}.
    ForEachLeaf(shape0, body0Wrap->getWorldTransform(),
                [&](const btCollisionShape& leaf0, const btTransform& pose0, int child0) {
                    if (!childAllowed(shape0, shape1, child0, leaf0)) return;
                    ForEachLeaf(shape1, body1Wrap->getWorldTransform(),
                                [&](const btCollisionShape& leaf1, const btTransform& pose1, int child1) {
                                    if (!childAllowed(shape1, shape0, child1, leaf1)) return;
                                    if (ShapesOverlap(leaf0, pose0, leaf1, pose1))
                                        overlaps_.push_back({child0, child1});
                                });
                });
}

}  // namespace narik::detail
