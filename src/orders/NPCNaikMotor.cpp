/*
 * Seats, carries and drops off the customer. Trigger contacts drive it: on each physics step in
 * reach, OnTriggerStay checks the speed and then calls either NPCDiMotor to board or Deliver to
 * finish. The static npcOnMotor flag is shared by all instances and decides in Update whether the
 * ride time grows or is zeroed. NPCDiMotor and NPCTidakDiMotor mirror each other, so a change to
 * one usually needs its counterpart in the other.
 */
#include "orders/NPCNaikMotor.h"

#include "orders/Kiv_OrderManager.h"
#include "orders/RandomizeNPCChar.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/math/Quat.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "shell/AudioManager.h"
#include "traffic/NPCSpawner.h"

namespace narik {

void NPCNaikMotor::Awake() {
    // A new street starts with nobody on the motorcycle.
    npcOnMotor = false;
}

// npcOnMotor is static and outlives this object, so an instance that still holds the motorcycle's
// transform clears it. One that never boarded, or was already taken off, leaves the flag alone.
void NPCNaikMotor::OnDestroy() {
    if (colliderMotor) npcOnMotor = false;
}

void NPCNaikMotor::Update() {
    if (!orderManager) return;
    if (npcOnMotor)
        orderManager->d_DeliveryTime += time().deltaTime;
    else
        orderManager->d_DeliveryTime = 0.f;
}

float NPCNaikMotor::MotorSpeed() const { return rbMotor ? rbMotor->velocity().Length() : 0.f; }

// With no character picked this answers false, so the customer sits without the side turn and the
// male voice is played.
bool NPCNaikMotor::IsWoman() const {
    const CustomerScriptable* who = randomNPC ? randomNPC->current() : nullptr;
    return who && who->jenisKelamin == JenisKelamin::wanita;
}

void NPCNaikMotor::OnTriggerStay(Collider& other) {
    if (!rbMotor || !orderManager) return;
    const bool slowEnough = MotorSpeed() < maxSpeedJemputCustomer;
    if (other.gameObject().CompareTag("Motor") && orderManager->orderanDiterima && slowEnough) {
        // Every step in reach puts the customer back on the seat.
        colliderMotor = &other.transform();
        NPCDiMotor();
        npcOnMotor = true;
    }
    if (other.gameObject().CompareTag("TujuanNPC") && slowEnough) Deliver(other);
}

void NPCNaikMotor::Deliver(Collider& destination) {
    // The helmet is hidden and the order finished while npcOnMotor is still set. Once it is
    // cleared below, the next Update puts d_DeliveryTime back to zero.
    SetHelmShown(false);
    orderManager->OrderanSelesai();
    if (orderManager->tujuanCustomer) orderManager->tujuanCustomer->SetActive(false);
    npcOnMotor = false;
    const bool woman = IsWoman();
    if (npcSpawner && randomNPC)
        npcSpawner->SpawnCustomer(randomNPC->randomCharIndex, destination.transform().position());
    // The pleased voice is played here; a warning is due only when there is nothing to play it.
    if (AudioManager::instance)
        AudioManager::instance->PlaySfx(woman ? "FemalePay" : "MalePay", true);
    else
        Log::Warning("Panggil suara npc puas cewe/cowo: no audio manager");
}

void NPCNaikMotor::NPCDiMotor() {
    // As a kinematic trigger the seated customer is moved by its parent and does not collide with
    // the motorcycle carrying it.
    if (colliderCustomer) colliderCustomer->SetIsTrigger(true);
    if (rbCustomer) rbCustomer->SetIsKinematic(true);
    SetHelmShown(true);
    if (colliderMotor) {
        transform().SetParent(colliderMotor, true);
        if (customerPos) transform().SetPosition(customerPos->position());
        // Boarding repeats on every step in reach, so the rotation is first set outright from the
        // motorcycle. Without that, the turns below would add up from step to step.
        transform().SetRotation(colliderMotor->rotation());
        transform().Rotate(rotasiDiMotor);
        if (IsWoman()) transform().Rotate({0.f, kSideSaddleTurn, 0.f});
    }
    if (indikatorLokasiNPC) indikatorLokasiNPC->SetActive(false);
    if (orderManager) orderManager->npcDiMotor = true;
    SetSitting(true);
}

void NPCNaikMotor::NPCTidakDiMotor() {
    if (colliderCustomer) colliderCustomer->SetIsTrigger(false);
    if (rbCustomer) rbCustomer->SetIsKinematic(false);
    transform().SetParent(nullptr, true);
    transform().SetRotation(Quat::Identity());
    // Forgetting the motorcycle here also keeps a later OnDestroy from clearing a flag that
    // another customer may have set by then.
    colliderMotor = nullptr;
    SetHelmShown(false);
    if (indikatorLokasiNPC) indikatorLokasiNPC->SetActive(true);
    if (orderManager) orderManager->npcDiMotor = false;
    npcOnMotor = false;
    SetSitting(false);
}

void NPCNaikMotor::SetHelmShown(bool shown) {
    if (GameObject* helm = randomNPC ? randomNPC->helmNPC.get() : nullptr) helm->SetActive(shown);
}

void NPCNaikMotor::SetSitting(bool sitting) {
    if (Animator* anim = randomNPC ? randomNPC->anim : nullptr) anim->SetBool("sit", sitting);
}

}  // namespace narik
