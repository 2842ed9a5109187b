#pragma once

// Bullet's types appear here: this header is included by the physics .cpp files alone.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace narik::detail {

// Bullet's discrete world, with the per-step walks that Bullet makes over every collision object
// (kinematic state, bounding boxes, simulation islands) made over the objects that can move only.
// A street holds thousands of static boxes that never change between steps: they are set up once
// as the step would leave them, when they enter the world. The moving objects are walked in the
// world's own order, so every step does exactly what Bullet's full walk would do.
// Needs setForceUpdateAllAabbs(false); a static object moved by code updates its box itself.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void removeRigidBody(btRigidBody* body) override;
    void updateAabbs() override;

    // The objects the step walks (for tests and stats).
    int movingObjectCount() const { return static_cast<int>(moving_.size()); }

  protected:
    void saveKinematicState(btScalar timeStep) override;
    void calculateSimulationIslands() override;

  private:
    static bool StaysPut(const btCollisionObject& object);
    void Forget(btCollisionObject* object);
    // The moving objects in world order.
    const std::vector<btCollisionObject*>& Moving();

    std::vector<btCollisionObject*> moving_;
    bool sorted_ = true;
};

}  // namespace narik::detail
