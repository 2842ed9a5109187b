#include "platform/physics/DynamicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>

namespace narik::detail {

// A static object that is not a body and asleep: Bullet itself never wakes, moves or re-tags it.
bool DynamicsWorld::StaysPut(const btCollisionObject& object) {
    return !btRigidBody::upcast(&object) && object.isStaticObject() && !object.isKinematicObject() &&
           !object.isActive();
}

void DynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    if (StaysPut(*object)) {
        // What every step's island pass would write into it, and then never change.
        object->setIslandTag(-1);
        object->setCompanionId(-2);
        object->setHitFraction(1.f);
        return;
    }
    // Appended at the end of the world's array, so the list stays in world order.
    moving_.push_back(object);
}

void DynamicsWorld::Forget(btCollisionObject* object) {
    auto it = std::find(moving_.begin(), moving_.end(), object);
    if (it != moving_.end()) moving_.erase(it);
    // Removal moves the world's last object into the freed slot.
    sorted_ = false;
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* object) {
    if (btRigidBody* body = btRigidBody::upcast(object)) {
        removeRigidBody(body);
        return;
    }
    Forget(object);
    btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    Forget(body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

const std::vector<btCollisionObject*>& DynamicsWorld::Moving() {
    if (!sorted_) {
        std::sort(moving_.begin(), moving_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
            return a->getWorldArrayIndex() < b->getWorldArrayIndex();
        });
        sorted_ = true;
    }
    return moving_;
}

void DynamicsWorld::updateAabbs() {
    if (getForceUpdateAllAabbs()) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    for (btCollisionObject* object : Moving())
        if (object->isActive()) updateSingleAabb(object);
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (btCollisionObject* object : Moving()) {
        btRigidBody* body = btRigidBody::upcast(object);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

// Bullet's island pass (union of touching dynamic bodies), over the moving objects only: static
// objects get no island index and never join one, so their tags are the same after every step.
void DynamicsWorld::calculateSimulationIslands() {
    btSimulationIslandManager& islands = *getSimulationIslandManager();
    const std::vector<btCollisionObject*>& moving = Moving();
    int index = 0;
    for (btCollisionObject* object : moving) {
        if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
        object->setCompanionId(-1);
        object->setHitFraction(1.f);
    }
    islands.initUnionFind(index);
    islands.findUnions(getDispatcher(), this);
    btUnionFind& unions = islands.getUnionFind();
    auto bothDynamic = [](const btCollisionObject* a, const btCollisionObject* b) {
        return a && !a->isStaticOrKinematicObject() && b && !b->isStaticOrKinematicObject();
    };
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
        const btPersistentManifold* m = m_predictiveManifolds[i];
        if (bothDynamic(m->getBody0(), m->getBody1()))
            unions.unite(m->getBody0()->getIslandTag(), m->getBody1()->getIslandTag());
    }
    for (int i = 0; i < m_constraints.size(); ++i) {
        const btTypedConstraint* c = m_constraints[i];
        if (c->isEnabled() && bothDynamic(&c->getRigidBodyA(), &c->getRigidBodyB()))
            unions.unite(c->getRigidBodyA().getIslandTag(), c->getRigidBodyB().getIslandTag());
    }
    index = 0;
    for (btCollisionObject* object : moving) {
        if (!object->isStaticOrKinematicObject()) {
            object->setIslandTag(unions.find(index));
            unions.getElement(index).m_sz = object->getWorldArrayIndex();
            object->setCompanionId(-1);
            ++index;
        } else {
            object->setIslandTag(-1);
            object->setCompanionId(-2);
        }
    }
}

}  // namespace narik::detail
