#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace narik {

class BensinMotor;
class FreeLookCamera;
class GameObject;
class PlayerPindahSceneCollider;
class StaminaPlayer;
class WorldTime;

// Going through the doors between the street and the house, on the player character: at a door the
// enter button shows; pressing it keeps stamina, clock and fuel on the device, notes the way the
// player goes and loads the other scene. In the scene just loaded the player stands in front of the
// matching door, facing away from it, and the camera looks the same way.
class PindahScenePlayer : public Component {
  public:
    // How far in front of the door, and how far below its origin, an arriving player stands.
    static constexpr float kArrivalAhead = 2.f;
    static constexpr float kArrivalBelow = 1.f;

    GameObject* tombolMasuk = nullptr;
    StaminaPlayer* staminaPlayer = nullptr;
    BensinMotor* bensinMotor = nullptr;  // none in a scene without the motorcycle
    WorldTime* worldTime = nullptr;
    FreeLookCamera* orbicamCamera = nullptr;
    std::vector<PlayerPindahSceneCollider*> colliderScripts;  // searched in this order on arrival

    void PindahSceneAction();
    GameObject* colliderPindahScene() const { return colliderPindahScene_.get(); }

    // The camera's orbit angle for a door facing `forward`: its heading from world forward, -180..180.
    static float DoorHeading(Vec3 forward);

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    void SaveBeforeLeaving();
    void ArriveAtDoor();
    PlayerPindahSceneCollider* MatchingDoor() const;

    Ref<GameObject> colliderPindahScene_;
};

}  // namespace narik
