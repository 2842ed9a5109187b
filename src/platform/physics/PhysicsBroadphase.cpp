#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>

#include "platform/physics/PhysicsScene.h"

namespace narik::detail {

namespace {
// Fixed objects a load must add before the tree is rebuilt, at least, and as a share of what is there.
constexpr int kRebuildBatch = 64;
constexpr int kRebuildGrowthPercent = 10;
// Below this many leaves a branch is paired bottom-up, which costs the cube of its size: Bullet's
// default of 128 takes ~30 ms over a street's 5,000 boxes, 8 a few milliseconds for as good a tree.
constexpr int kBottomUpLeaves = 8;
}  // namespace

// Bullet's broadphase keeps two trees: moving objects, and "fixed" objects that have not moved for two
// broadphase passes. A scene load inserts its thousands of static colliders one at a time, and a tree
// built by insertion makes every ray test more boxes than it needs to (on the street a tenth more).
// Bullet refines the fixed tree only a little per pass, so once a batch has settled into it (no new
// fixed objects this step) the tree is rebuilt top-down in one go.
void PhysicsScene::MaintainBroadphase() {
    auto& broadphase = static_cast<btDbvtBroadphase&>(*broadphase_);
    int fixed = broadphase.m_sets[1].m_leaves;
    bool settled = fixed == fixedLeavesLastStep_;
    fixedLeavesLastStep_ = fixed;
    // Removals (a scene unloading) lower the mark, so the next load counts from what is left.
    fixedLeavesAtRebuild_ = std::min(fixedLeavesAtRebuild_, fixed);
    int grown = fixed - fixedLeavesAtRebuild_;
    if (!settled || grown < kRebuildBatch || grown * 100 < fixedLeavesAtRebuild_ * kRebuildGrowthPercent)
        return;
    broadphase.m_sets[1].optimizeTopDown(kBottomUpLeaves);
    broadphase.m_fixedleft = 0;  // nothing left for the gradual refinement to do
    fixedLeavesAtRebuild_ = fixed;
}

}  // namespace narik::detail
