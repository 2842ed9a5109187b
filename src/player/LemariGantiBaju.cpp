/*
 * Dresses the character from the indices held by OutfitManager and runs the wardrobe screen that
 * changes them. Start loads the saved indices, brings them into range and puts on the helmet and
 * the three clothing parts. Opening and closing both go through SwitchCamera, which swaps cameras
 * and canvases and stops or resumes walking. Each Change call steps one index in the manager,
 * updates the character and label, then saves all four indices. Helmets are objects created under
 * the head bone, while clothing copies an option's appearance onto a part that stays in place.
 */
#include "player/LemariGantiBaju.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshPart.h"
#include "platform/ui/Text.h"
#include "player/OutfitManager.h"
#include "player/PlayerMovement.h"

namespace narik {

namespace {
constexpr const char* kLemariTag = "Lemari";

void SetShown(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// A saved index the option list no longer has (a shorter list, a damaged store) wears option 0.
int Usable(int index, std::size_t count) {
    // With three options, 2 stays 2, while 3 and -1 both become 0. An empty list also gives 0, so
    // callers must still check for emptiness before indexing.
    return index >= 0 && static_cast<std::size_t>(index) < count ? index : 0;
}

const std::string& OptionName(const std::vector<SkinnedMeshPart*>& options, int index) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    if (index < 0 || static_cast<std::size_t>(index) >= options.size() || !options[index]) return none;
    return options[static_cast<std::size_t>(index)]->gameObject().name;
}

void Write(Text* label, const std::string& text) {
    if (label) label->text = text;
}
}  // namespace

// With four options, 3 + 1 wraps to 0 and 0 - 1 wraps to 3. It suits single steps only: a larger
// overshoot lands on the end option instead of counting on. An empty list has no valid answer, so
// callers rule it out first.
int LemariGantiBaju::WrapIndex(int index, int count) {
    if (index < 0) return count - 1;
    if (index >= count) return 0;
    return index;
}

void LemariGantiBaju::Start() { DressFromSavedOutfit(); }

void LemariGantiBaju::DressFromSavedOutfit() {
    OutfitManager* outfit = OutfitManager::Instance;
    if (!outfit) {
        Log::Warning("LemariGantiBaju: no outfit manager; the character wears the first of everything");
        return;
    }
    outfit->LoadOutfit();
    // The corrected indices go back into the manager because WearHelmet, the labels and later
    // steps read them from there. The store keeps its old values until the next save.
    outfit->currentHelmetIndex = Usable(outfit->currentHelmetIndex, helmets.size());
    outfit->currentBajuIndex = Usable(outfit->currentBajuIndex, meshBajuBaru.size());
    outfit->currentCelanaIndex = Usable(outfit->currentCelanaIndex, meshCelanaBaru.size());
    outfit->currentSepatuIndex = Usable(outfit->currentSepatuIndex, meshSepatuBaru.size());
    WearHelmet();
    UpdateClothing(meshBaju, meshBajuBaru, outfit->currentBajuIndex);
    UpdateClothing(meshCelana, meshCelanaBaru, outfit->currentCelanaIndex);
    UpdateClothing(meshSepatu, meshSepatuBaru, outfit->currentSepatuIndex);
}

// Entering only offers the button; the wardrobe itself opens through MulaiGantiBaju.
void LemariGantiBaju::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag(kLemariTag)) SetShown(tombolGantiBaju, true);
}

void LemariGantiBaju::OnTriggerExit(Collider& other) {
    if (other.gameObject().CompareTag(kLemariTag)) SetShown(tombolGantiBaju, false);
}

void LemariGantiBaju::MulaiGantiBaju() { SwitchCamera(true); }

void LemariGantiBaju::SelesaiGantiBaju() { SwitchCamera(false); }

// The third-person view with its canvas and the wardrobe view with its own are exact opposites, so
// one flag drives both directions. Closing returns early, since the placing and labelling below
// belong to opening only.
void LemariGantiBaju::SwitchCamera(bool isLemari) {
    open_ = isLemari;
    SetShown(lemariCam, isLemari);
    SetShown(canvasLemari, isLemari);
    SetShown(thirdPersonCam, !isLemari);
    SetShown(canvasUtama, !isLemari);
    SetShown(textLemari, !isLemari);
    // Despite its name this is a MeshRenderer, so what goes off while the wardrobe is open is its
    // drawing.
    if (colliderLemari) colliderLemari->SetEnabled(!isLemari);
    if (playerMovement) playerMovement->SetEnabled(!isLemari);
    if (!isLemari) {
        // From the next frame the walking controller sets the animator's flags again.
        if (anim) anim->applyRootMotion = false;
        return;
    }
    // PlayerMovement has just been switched off and no longer updates these flags, so a player who
    // opened the wardrobe in mid-stride would go on walking on the spot.
    if (animPlayer) {
        animPlayer->SetBool("isWalking", false);
        animPlayer->SetBool("isRunning", false);
    }
    if (anim) anim->applyRootMotion = true;
    PlaceAtDressingSpot();
    ShowOptionNames();
}

void LemariGantiBaju::PlaceAtDressingSpot() {
    if (!playerPos) return;
    // The controller would stop the step onto the spot at whatever is in between.
    auto* controller = GetComponent<CharacterController>();
    if (controller) controller->SetEnabled(false);
    transform().SetPositionAndRotation(playerPos->position(), playerPos->rotation());
    if (controller) controller->SetEnabled(true);
}

void LemariGantiBaju::ShowOptionNames() {
    const OutfitManager* outfit = OutfitManager::Instance;
    if (!outfit) return;
    // The helmet's name comes from the object being worn, so with no helmet on the label keeps its
    // text.
    if (GameObject* helmet = currentHelmet_.get()) Write(helmText, helmet->name);
    Write(bajuText, OptionName(meshBajuBaru, outfit->currentBajuIndex));
    Write(celanaText, OptionName(meshCelanaBaru, outfit->currentCelanaIndex));
    Write(sepatuText, OptionName(meshSepatuBaru, outfit->currentSepatuIndex));
}

void LemariGantiBaju::ChangeHelmet(int direction) {
    OutfitManager* outfit = OutfitManager::Instance;
    if (!outfit || helmets.empty()) return;
    // The old helmet has to go before WearHelmet overwrites currentHelmet_, or it would stay on
    // the head with nothing left pointing to it.
    if (GameObject* old = currentHelmet_.get()) engine().Destroy(*old);
    currentHelmet_.reset();
    // Stored before WearHelmet runs, because that method takes the index from the manager and not
    // as an argument.
    outfit->currentHelmetIndex =
        WrapIndex(outfit->currentHelmetIndex + direction, static_cast<int>(helmets.size()));
    WearHelmet();
    if (GameObject* helmet = currentHelmet_.get()) Write(helmText, helmet->name);
    SaveOutfit();
}

void LemariGantiBaju::ChangeBaju(int direction) {
    if (OutfitManager* outfit = OutfitManager::Instance)
        ChangeClothing(direction, outfit->currentBajuIndex, meshBaju, meshBajuBaru, bajuText);
}

void LemariGantiBaju::ChangeCelana(int direction) {
    if (OutfitManager* outfit = OutfitManager::Instance)
        ChangeClothing(direction, outfit->currentCelanaIndex, meshCelana, meshCelanaBaru, celanaText);
}

void LemariGantiBaju::ChangeSepatu(int direction) {
    if (OutfitManager* outfit = OutfitManager::Instance)
        ChangeClothing(direction, outfit->currentSepatuIndex, meshSepatu, meshSepatuBaru, sepatuText);
}

// The index is a reference to the manager's own field, so stepping it here is what SaveOutfit
// later picks up. The three clothing categories differ only in the arguments they pass.
void LemariGantiBaju::ChangeClothing(int direction, std::int32_t& index, SkinnedMeshPart* part,
                                     const std::vector<SkinnedMeshPart*>& options, Text* label) {
    if (options.empty()) return;
    index = WrapIndex(index + direction, static_cast<int>(options.size()));
    Write(label, OptionName(options, index));
    // A null option can still be selected: its label is blank and the part keeps the appearance it
    // had.
    if (part && options[static_cast<std::size_t>(index)])
        UpdateMeshMaterials(*part, *options[static_cast<std::size_t>(index)]);
    SaveOutfit();
}

// The dressing half of ChangeClothing, without stepping, label or save. An empty list is turned
// away by the range check even though Usable gave index 0.
void LemariGantiBaju::UpdateClothing(SkinnedMeshPart* part, const std::vector<SkinnedMeshPart*>& options,
                                     int index) {
    if (!part || index < 0 || static_cast<std::size_t>(index) >= options.size()) return;
    if (const SkinnedMeshPart* option = options[static_cast<std::size_t>(index)])
        UpdateMeshMaterials(*part, *option);
}

void LemariGantiBaju::UpdateMeshMaterials(SkinnedMeshPart& part, const SkinnedMeshPart& option) {
    part.CopyAppearanceFrom(option);
}

void LemariGantiBaju::WearHelmet() {
    const OutfitManager* outfit = OutfitManager::Instance;
    if (!outfit || !headBonePos || helmets.empty()) return;
    // The index is checked again because the manager's fields are public and may be set without
    // passing through DressFromSavedOutfit.
    const std::string& name =
        helmets[static_cast<std::size_t>(Usable(outfit->currentHelmetIndex, helmets.size()))];
    GameObject* helmet =
        engine().Instantiate(name, headBonePos->position(), headBonePos->rotation(), headBonePos);
    if (!helmet) return;
    // Made where the head is, then kept there as the head moves.
    helmet->transform().SetLocalPosition({});
    helmet->transform().SetLocalRotation(Quat::Identity());
    // Taking the head bone's layer makes whatever selects by layer treat the helmet like the head.
    helmet->layer = headBonePos->gameObject().layer;
    currentHelmet_ = helmet->ref();
}

// Passes the manager its own current values; the Change methods have already updated them, and
// this call gets them into the store.
void LemariGantiBaju::SaveOutfit() {
    if (OutfitManager* outfit = OutfitManager::Instance)
        outfit->SaveOutfit(outfit->currentHelmetIndex, outfit->currentBajuIndex, outfit->currentCelanaIndex,
                           outfit->currentSepatuIndex);
}

}  // namespace narik
