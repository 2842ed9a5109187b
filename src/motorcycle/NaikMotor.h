#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace narik {

class BensinMotor;
class ButtonMotor;
class CapsuleCollider;
class Cinetouch;
class FreeLookCamera;
class GameObject;
class LampuMotorMalam;
class MotorcycleMovement;
class PlayerMovement;
class Rigidbody;

// Getting on and off the motorcycle, on the player character: tracks the motorcycle in reach,
// swaps the walking figure for the seated rider and the on-foot controls for the riding ones, and
// hands control and the camera to the motorcycle and back.
class NaikMotor : public Component {
  public:
    static constexpr float kTurunMaxSpeed = 3.f;  // the get-off button is offered below this

    Cinetouch* cinetouch = nullptr;
    FreeLookCamera* cineCam = nullptr;
    GameObject* iconMotor = nullptr;
    LampuMotorMalam* lampuMotor = nullptr;
    PlayerMovement* playerMovement = nullptr;
    ButtonMotor* buttonMotor = nullptr;
    bool d_IsNaikMotor = false;
    GameObject* bensinMotorUI = nullptr;
    GameObject* enterButton = nullptr;
    GameObject* playerUi = nullptr;
    GameObject* motorUi = nullptr;
    GameObject* turunButton = nullptr;
    std::uint32_t layerPlayer = 0;
    std::uint32_t layerNothing = 0;
    Ref<Rigidbody> rbMotor;
    Ref<CapsuleCollider> colliderMotor;
    Ref<GameObject> motornya;
    Ref<GameObject> playerInMotor;
    Ref<MotorcycleMovement> motorcycleMovement;
    Ref<BensinMotor> bensinMotor;

    void NaikButton();
    void TurunButton();

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    void Forget();
    GameObject* WalkingFigure() const;
    void SetShown(GameObject* object, bool shown);
};

}  // namespace narik
