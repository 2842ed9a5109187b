#include "motorcycle/FallToVoidReset.h"

#include "motorcycle/NaikMotor.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerMovement.h"

namespace narik {

void FallToVoidReset::Awake() {
    RegisterOperation("ResetFallingToVoid", [this] { ResetFallingToVoid(); });
}

void FallToVoidReset::Start() { InvokeRepeating("ResetFallingToVoid", checkTime, checkTime); }

void FallToVoidReset::ResetFallingToVoid() {
    SampleGround();
    if (transform().position().y < fallThreshold) PutBack();
}

void FallToVoidReset::SampleGround() {
    auto* physics = engine().service<PhysicsWorld>();
    if (!physics) return;
    RaycastHit hit;
    // Trigger volumes (doors, zones) are not ground to stand on.
    if (physics->Raycast(transform().position() + spawnRaycast, Vec3::Down(), hit,
                         spawnRaycast.y + raycastBonusDistance, notPlayerLayer,
                         QueryTriggerInteraction::Ignore))
        d_ResetPlayer = hit.point + Vec3{0, resetYPosition, 0};
}

bool FallToVoidReset::Riding() const { return naikMotor && naikMotor->d_IsNaikMotor; }

void FallToVoidReset::PutBack() {
    if (Riding()) {
        if (!motor) return;
        // The rider is the motorcycle's child and comes along; its lean and spin stay as they are.
        motor->transform().SetPosition(d_ResetPlayer);
        if (auto* body = motor->GetComponent<Rigidbody>()) body->SetVelocity({});
        return;
    }
    // The controller would undo a move made while it is on.
    auto* controller = GetComponent<CharacterController>();
    if (controller) controller->SetEnabled(false);
    if (playerMove) playerMove->velocity = {};
    transform().SetPosition(d_ResetPlayer);
    if (controller) controller->SetEnabled(true);
}

}  // namespace narik
