#pragma once

// Bullet's types appear here: this header is included by the physics .cpp files alone.

#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <vector>

namespace narik::detail {

// Bullet's collision dispatcher, answering trigger pairs with a plain overlap test. A trigger only
// needs to know whether it overlaps, never contact points or depths, so a pair where either side has
// no contact response and whose shapes are boxes, spheres and capsules (compound children included)
// gets a TriggerPair instead of Bullet's contact algorithms; everything else goes Bullet's way.
class TriggerDispatcher final : public btCollisionDispatcher {
  public:
    // The leaves of the two objects that overlap: compound child indexes, -1 for a plain shape.
    struct Overlap {
        int child0;
        int child1;
    };

    // Lives in the broadphase pair like any collision algorithm: made when the pair first needs
    // collision, kept (with its last answer) while Bullet skips the pair, gone with the pair.
    class TriggerPair final : public btCollisionAlgorithm {
      public:
        TriggerPair(TriggerDispatcher& owner, const btCollisionObject* body0, const btCollisionObject* body1);
        ~TriggerPair() override;
        void processCollision(const btCollisionObjectWrapper* body0Wrap,
                              const btCollisionObjectWrapper* body1Wrap, const btDispatcherInfo& dispatchInfo,
                              btManifoldResult* resultOut) override;
        btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                       btManifoldResult*) override {
            return 1.f;
        }
        void getAllContactManifolds(btManifoldArray&) override {}

        const btCollisionObject* body0() const { return body0_; }
        const btCollisionObject* body1() const { return body1_; }
        const std::vector<Overlap>& overlaps() const { return overlaps_; }

      private:
        friend class TriggerDispatcher;
        TriggerDispatcher& owner_;
        const btCollisionObject* body0_;
        const btCollisionObject* body1_;
        std::vector<Overlap> overlaps_;
        std::size_t slot_ = 0;
    };

    explicit TriggerDispatcher(btCollisionConfiguration* config);

    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* body0Wrap,
                                        const btCollisionObjectWrapper* body1Wrap,
                                        btPersistentManifold* sharedManifold,
                                        ebtDispatcherQueryType queryType) override;

    // Every trigger pair alive in the broadphase, in no particular order.
    const std::vector<TriggerPair*>& triggerPairs() const { return pairs_; }

  private:
    std::vector<TriggerPair*> pairs_;
    bool fitsPool_ = false;
};

}  // namespace narik::detail
