/*
 * Follows one motorcycle from reach to ride and back. Touching a collider tagged Motor stores
 * references to the parts of its parent, NaikButton uses them to hand over controls, figure and
 * camera, and TurunButton reverses the swap. Both trigger methods ignore contacts while
 * d_IsNaikMotor is set, so the references stay put for the whole ride. They are read through get()
 * when used, and a part that is gone is skipped.
 */
#include "motorcycle/NaikMotor.h"

#include "motorcycle/BensinMotor.h"
#include "motorcycle/ButtonMotor.h"
#include "motorcycle/LampuMotorMalam.h"
#include "motorcycle/MotorcycleMovement.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/FreeLookCamera.h"
#include "player/Cinetouch.h"
#include "player/PlayerMovement.h"

namespace narik {

namespace {
constexpr const char* kMotorTag = "Motor";
}

void NaikMotor::Update() {
    Rigidbody* rb = rbMotor.get();
    // With no body to measure, the button stays hidden.
    SetShown(turunButton, d_IsNaikMotor && rb && rb->velocity().Length() < kTurunMaxSpeed);
}

void NaikMotor::OnTriggerEnter(Collider& other) {
    if (d_IsNaikMotor || !other.gameObject().CompareTag(kMotorTag)) return;
    // The tag is looked for on the collider's object but the components on its parent, so a tagged
    // collider without a parent is ignored.
    Transform* parent = other.transform().parent();
    if (!parent) return;
    GameObject& motor = parent->gameObject();
    SetShown(enterButton, true);
    motornya = motor.ref();
    Rigidbody* rb = motor.GetComponent<Rigidbody>();
    // A part this motorcycle lacks gets an empty Ref, so nothing of one met before remains.
    rbMotor = rb ? rb->RefAs<Rigidbody>() : Ref<Rigidbody>();
    CapsuleCollider* capsule = rb ? rb->GetComponent<CapsuleCollider>() : nullptr;
    colliderMotor = capsule ? capsule->RefAs<CapsuleCollider>() : Ref<CapsuleCollider>();
    MotorcycleMovement* movement = motor.GetComponent<MotorcycleMovement>();
    motorcycleMovement = movement ? movement->RefAs<MotorcycleMovement>() : Ref<MotorcycleMovement>();
    BensinMotor* tank = motor.GetComponent<BensinMotor>();
    bensinMotor = tank ? tank->RefAs<BensinMotor>() : Ref<BensinMotor>();
    if (buttonMotor) buttonMotor->motor = movement;
    Transform* rider = motor.transform().Find("PlayerInMotor");
    playerInMotor = rider ? rider->gameObject().ref() : Ref<GameObject>();
}

void NaikMotor::OnTriggerExit(Collider& other) {
    if (d_IsNaikMotor || !other.gameObject().CompareTag(kMotorTag)) return;
    SetShown(enterButton, false);
    Forget();
}

void NaikMotor::Forget() {
    motornya.reset();
    rbMotor.reset();
    colliderMotor.reset();
    motorcycleMovement.reset();
    bensinMotor.reset();
    if (buttonMotor) buttonMotor->motor = nullptr;
    playerInMotor.reset();
}

GameObject* NaikMotor::WalkingFigure() const {
    return playerMovement && playerMovement->anim ? &playerMovement->anim->gameObject() : nullptr;
}

void NaikMotor::SetShown(GameObject* object, bool shown) {
    // Update comes through here every frame; the comparison limits SetActive to real changes.
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void NaikMotor::NaikButton() {
    GameObject* motor = motornya.get();
    MotorcycleMovement* movement = motorcycleMovement.get();
    // A press that lands after the motorcycle left reach (or was removed) has nothing to mount.
    if (d_IsNaikMotor || !motor || !movement) return;
    if (!movement->motorCanUsed) Log::Warning("Motor Harus Di Dorong");
    // Set before HidupinLampu, since EnableLampu lights the headlight only if it finds
    // d_IsNaikMotor true.
    d_IsNaikMotor = true;
    SetShown(iconMotor, false);
    if (lampuMotor) lampuMotor->HidupinLampu();
    transform().SetParent(&motor->transform(), true);
    SetShown(playerInMotor.get(), true);
    SetShown(WalkingFigure(), false);
    SetShown(motorUi, true);
    SetShown(playerUi, false);
    SetShown(enterButton, false);
    // The capsule leaves out layerPlayer while the player is attached to the motorcycle;
    // TurunButton sets layerNothing again.
    if (CapsuleCollider* capsule = colliderMotor.get()) capsule->SetExcludeLayers(layerPlayer);
    // Ends the braking routine of a recent dismount, which would otherwise go on braking against
    // the throttle once SetActiveMotor lets Update drive.
    movement->NaikMotor();
    if (playerMovement) playerMovement->SetEnabled(false);
    movement->SetActiveMotor(true);
    if (BensinMotor* tank = bensinMotor.get()) tank->isMotorActive = true;
    SetShown(bensinMotorUI, true);
    if (cinetouch) cinetouch->recenterCameraLook = true;
    if (cineCam) {
        cineCam->SetFollow(&motor->transform());
        cineCam->SetLookAt(motor->transform().Find("LookAt"));
    }
}

void NaikMotor::TurunButton() {
    if (!d_IsNaikMotor) return;
    d_IsNaikMotor = false;
    SetShown(iconMotor, true);
    if (lampuMotor) lampuMotor->SetLampuDepan(false);
    transform().SetParent(nullptr, true);
    // Stand up straight: the motorcycle's lean and pitch are not the walker's.
    transform().SetRotation(Quat::Euler(0.f, transform().eulerAngles().y, 0.f));
    SetShown(playerInMotor.get(), false);
    SetShown(WalkingFigure(), true);
    SetShown(motorUi, false);
    SetShown(playerUi, true);
    if (CapsuleCollider* capsule = colliderMotor.get()) capsule->SetExcludeLayers(layerNothing);
    MotorcycleMovement* movement = motorcycleMovement.get();
    // Starts the timed braking for a motorcycle that may still be rolling, as the button is
    // offered at anything under 3 m/s. SetActiveMotor(false) below then stops the input handling,
    // which would work against those brakes.
    if (movement) movement->TurunMotor();
    if (playerMovement) playerMovement->SetEnabled(true);
    if (movement) movement->SetActiveMotor(false);
    if (BensinMotor* tank = bensinMotor.get()) tank->isMotorActive = false;
    SetShown(bensinMotorUI, false);
    // Still next to the motorcycle: offer getting back on.
    SetShown(enterButton, motornya.get() != nullptr);
    if (cinetouch) cinetouch->recenterCameraLook = false;
    if (cineCam) {
        cineCam->SetFollow(&transform());
        cineCam->SetLookAt(transform().Find("LookAt"));
    }
}

}  // namespace narik
