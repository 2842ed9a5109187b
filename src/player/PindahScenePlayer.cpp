/*
 * Takes the player through a door to another scene and places them at the matching door on
 * arrival. Touching a door trigger remembers the door and shows the button; the button's action
 * saves progress, notes the direction in PlayerPindahSceneInstance and asks the loader for the
 * scene. In the new scene Start reads that note, finds the door whose value equals it, and moves
 * the player and camera there.
 */
#include "player/PindahScenePlayer.h"

#include "motorcycle/BensinMotor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/render/FreeLookCamera.h"
#include "player/PlayerPindahSceneCollider.h"
#include "player/PlayerPindahSceneInstance.h"
#include "player/StaminaPlayer.h"
#include "shell/ASyncSceneLoader.h"
#include "world/WorldTime.h"

namespace narik {

namespace {
constexpr const char* kPindahSceneTag = "PindahScene";

void SetShown(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
}  // namespace

void PindahScenePlayer::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(kPindahSceneTag)) return;
    SetShown(tombolMasuk, true);
    // Kept as a reference and looked up again on the press, since the door may be gone by then.
    colliderPindahScene_ = other.gameObject().ref();
}

void PindahScenePlayer::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag(kPindahSceneTag)) return;
    SetShown(tombolMasuk, false);
    colliderPindahScene_.reset();
}

void PindahScenePlayer::PindahSceneAction() {
    GameObject* doorObject = colliderPindahScene_.get();
    auto* door = doorObject ? doorObject->GetComponent<PlayerPindahSceneCollider>() : nullptr;
    // A press that lands after the player stepped away has no door to go through.
    if (!door) return;
    SaveBeforeLeaving();
    // Must be set before loading starts: MatchingDoor in the next scene compares its doors with
    // this value.
    if (PlayerPindahSceneInstance* carrier = PlayerPindahSceneInstance::Instance)
        carrier->sceneSekarang = door->tujuanScenePlayer;
    if (ASyncSceneLoader* loader = ASyncSceneLoader::instance)
        loader->LoadSceneBtn(door->namaScene);
    else
        Log::Error("PindahScenePlayer: no scene loader; the door to \"" + door->namaScene + "\" stays shut");
}

// Each source is optional, so a scene lacking one of them still saves the others.
void PindahScenePlayer::SaveBeforeLeaving() {
    if (staminaPlayer) staminaPlayer->SaveStamina();
    if (worldTime) worldTime->SaveTime();
    if (bensinMotor) bensinMotor->SaveBensin();
}

void PindahScenePlayer::Start() { ArriveAtDoor(); }

// The first match in list order wins, and null entries are skipped. Without a carrier or a match
// the player stays where the scene placed them.
PlayerPindahSceneCollider* PindahScenePlayer::MatchingDoor() const {
    const PlayerPindahSceneInstance* carrier = PlayerPindahSceneInstance::Instance;
    if (!carrier) return nullptr;
    for (PlayerPindahSceneCollider* door : colliderScripts)
        if (door && door->posisiScenePlayer == carrier->sceneSekarang) return door;
    return nullptr;
}

// A door facing world forward gives 0, and one facing the opposite way gives half a turn.
float PindahScenePlayer::DoorHeading(Vec3 forward) {
    return Vec3::SignedAngle(Vec3::Forward(), forward, Vec3::Up());
}

void PindahScenePlayer::ArriveAtDoor() {
    PlayerPindahSceneCollider* door = MatchingDoor();
    if (!door) return;
    // The controller would stop a move through whatever lies between.
    auto* controller = GetComponent<CharacterController>();
    if (controller) controller->SetEnabled(false);
    const Transform& at = door->transform();
    const Vec3 p = at.position();
    const Vec3 forward = at.forward();
    // Only the horizontal part of the door's forward is used, so a tilted door does not change the
    // height. A door at (10, 1, 5) facing +z puts the player at (10, 0, 7).
    transform().SetPosition(
        {p.x + kArrivalAhead * forward.x, p.y - kArrivalBelow, p.z + kArrivalAhead * forward.z});
    transform().SetRotation(at.rotation());
    if (controller) controller->SetEnabled(true);
    if (!orbicamCamera) return;
    // Set before Snap, so that the camera jumps straight to the new angle.
    orbicamCamera->xAxis.value = DoorHeading(forward);
    orbicamCamera->Snap();  // no swing across the scene from where the camera was built
}

}  // namespace narik
