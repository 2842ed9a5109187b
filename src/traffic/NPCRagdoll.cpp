/*
 * Switches a pedestrian between a walking figure and a limp body. Start collects the limbs and
 * makes them passive; a hard enough hit by the motorcycle then works out the push and calls
 * RagdollOn, which reads it from collisionDirection and forceMultiplier. The fall is final:
 * fallen_ blocks further hits until the object is destroyed.
 */
#include "traffic/NPCRagdoll.h"

#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "traffic/NPCRoaming.h"

namespace narik {

void NPCRagdoll::Start() {
    GetRagdollComp();
    RagdollOff();
}

void NPCRagdoll::GetRagdollComp() {
    ragdollColl.clear();
    ragdollRb.clear();
    if (!anim) return;
    // The body is looked up on the main collider's own object, so the walking body is kept out of
    // the limbs even when it lies under the animator.
    const Rigidbody* walking = mainColl ? mainColl->GetComponent<Rigidbody>() : nullptr;
    for (Collider* c : anim->gameObject().GetComponentsInChildren<Collider>())
        if (c != mainColl) ragdollColl.push_back(c);
    for (Rigidbody* rb : anim->gameObject().GetComponentsInChildren<Rigidbody>())
        if (rb != walking) ragdollRb.push_back(rb);
}

void NPCRagdoll::RagdollOff() {
    for (Collider* c : ragdollColl) c->SetEnabled(false);
    // Passive limbs follow the figure; with their colliders off there is nothing to simulate, so
    // they stay out of the physics world until the fall.
    for (Rigidbody* rb : ragdollRb) {
        rb->SetIsKinematic(true);
        rb->SetEnabled(false);
    }
    if (npcRoam) npcRoam->SetEnabled(true);
    if (agent) agent->SetEnabled(true);
    if (anim) anim->SetEnabled(true);
    if (mainColl) mainColl->SetEnabled(true);
}

void NPCRagdoll::OnCollisionEnter(const Collision& collision) {
    if (fallen_ || !collision.gameObject || !collision.gameObject->CompareTag("Motor")) return;
    const float impact = collision.relativeVelocity.Length();
    // Written as a negated comparison so that an impact that is not a number is rejected too.
    if (!(impact > impactThreshold)) return;
    if (npcRoam) {
        npcRoam->PlaySoundHit();
        npcRoam->StopAllRoutines();
    }
    // Faster hits throw harder: an impact of 8 with the default 10 gives each limb body an impulse
    // of 80.
    forceMultiplier *= impact;
    const Vec3 from = collision.gameObject->transform().position();
    // Without a contact point, or with one at the motorcycle's own position, the direction stays
    // zero and the limbs drop without a push.
    const Vec3 towards = collision.contactCount() > 0 ? collision.GetContact(0).point - from : Vec3{};
    collisionDirection = towards.Length() > 0.00001f ? towards.Normalized() : Vec3{};
    RagdollOn();
}

void NPCRagdoll::RagdollOn() {
    fallen_ = true;
    if (anim) anim->SetEnabled(false);
    if (npcRoam) npcRoam->StopAllRoutines();
    for (Collider* c : ragdollColl) c->SetEnabled(true);
    for (Rigidbody* rb : ragdollRb) {
        // The body must be in the world and no longer kinematic before the impulse, since a
        // kinematic body does not respond to forces.
        rb->SetEnabled(true);
        rb->SetIsKinematic(false);
        rb->AddForce(collisionDirection * forceMultiplier, ForceMode::Impulse);
    }
    if (npcRoam) npcRoam->SetEnabled(false);
    if (agent) agent->SetEnabled(false);
    if (mainColl) mainColl->SetEnabled(false);
    engine().Destroy(gameObject(), despawnAfterCrash);
}

}  // namespace narik
