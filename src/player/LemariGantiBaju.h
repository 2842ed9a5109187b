#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace narik {

class Animator;
class GameObject;
class MeshRenderer;
class PlayerMovement;
class SkinnedMeshPart;
class Text;
class Transform;

// The wardrobe, on the player character: at the wardrobe a button opens it, which hands the view to
// the wardrobe camera and screen, where each of the four categories (helmet, shirt, trousers, shoes)
// steps through its options with arrows; every change is worn at once and saved. Whenever a scene
// with this component starts, the character is dressed in the saved outfit. Without a wardrobe set
// (the rider on the motorcycle) it only dresses.
class LemariGantiBaju : public Component {
  public:
    GameObject* thirdPersonCam = nullptr;
    GameObject* lemariCam = nullptr;
    GameObject* canvasUtama = nullptr;
    GameObject* canvasLemari = nullptr;
    GameObject* tombolGantiBaju = nullptr;
    MeshRenderer* colliderLemari = nullptr;
    GameObject* textLemari = nullptr;
    Animator* anim = nullptr;
    Transform* playerPos = nullptr;
    PlayerMovement* playerMovement = nullptr;
    Animator* animPlayer = nullptr;
    Text* helmText = nullptr;
    Transform* headBonePos = nullptr;
    std::vector<std::string> helmets;  // templates; each makes an object named as the option is called
    Text* bajuText = nullptr;
    SkinnedMeshPart* meshBaju = nullptr;
    std::vector<SkinnedMeshPart*> meshBajuBaru;
    Text* celanaText = nullptr;
    SkinnedMeshPart* meshCelana = nullptr;
    std::vector<SkinnedMeshPart*> meshCelanaBaru;
    Text* sepatuText = nullptr;
    SkinnedMeshPart* meshSepatu = nullptr;
    std::vector<SkinnedMeshPart*> meshSepatuBaru;

    GameObject* currentHelmet() const { return currentHelmet_.get(); }
    bool isOpen() const { return open_; }

    void MulaiGantiBaju();
    void SelesaiGantiBaju();
    void ChangeHelmet(int direction);
    void ChangeBaju(int direction);
    void ChangeCelana(int direction);
    void ChangeSepatu(int direction);

    // One step from `index` through `count` options, wrapping at either end.
    static int WrapIndex(int index, int count);

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    void SwitchCamera(bool isLemari);
    void ChangeClothing(int direction, std::int32_t& index, SkinnedMeshPart* part,
                        const std::vector<SkinnedMeshPart*>& options, Text* label);
    void UpdateClothing(SkinnedMeshPart* part, const std::vector<SkinnedMeshPart*>& options, int index);
    static void UpdateMeshMaterials(SkinnedMeshPart& part, const SkinnedMeshPart& option);
    void WearHelmet();
    void DressFromSavedOutfit();
    void ShowOptionNames();
    void SaveOutfit();
    void PlaceAtDressingSpot();

    Ref<GameObject> currentHelmet_;
    bool open_ = false;
};

}  // namespace narik
