#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Vec.h"

namespace narik {

class Animator;
class Collider;
class NavMeshAgent;
class NPCRoaming;
class Rigidbody;

// A pedestrian hit hard by the motorcycle falls limp: animation, navigation and wandering stop, the
// jointed limbs become physics bodies thrown away from the motorcycle, a cry is heard, and the
// pedestrian goes ten seconds later. While walking the limbs are passive and only the main collider
// meets the world.
class NPCRagdoll : public Component {
  public:
    NPCRoaming* npcRoam = nullptr;
    NavMeshAgent* agent = nullptr;
    Animator* anim = nullptr;
    Collider* mainColl = nullptr;
    float impactThreshold = 5.f;  // units per second, strictly exceeded
    float forceMultiplier = 10.f;
    float despawnAfterCrash = 10.f;

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;

    // The limbs: every collider and body on `anim`'s object and below it, leaving out the walking
    // body (the main collider and the body it moves with).
    void GetRagdollComp();

    bool fallen() const { return fallen_; }
    Vec3 pushDirection() const { return collisionDirection; }
    const std::vector<Collider*>& limbColliders() const { return ragdollColl; }
    const std::vector<Rigidbody*>& limbBodies() const { return ragdollRb; }

  private:
    void RagdollOff();
    void RagdollOn();

    Vec3 collisionDirection{};
    std::vector<Collider*> ragdollColl;
    std::vector<Rigidbody*> ragdollRb;
    bool fallen_ = false;
};

}  // namespace narik
