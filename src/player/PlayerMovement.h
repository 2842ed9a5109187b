#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/math/Vec.h"

namespace narik {

class Animator;
class AudioSource;
class CharacterController;
class FixedJoystick;
class Rigidbody;
class Transform;

// The walking player: reads the on-screen stick (the keyboard when the stick rests), turns the body
// toward the input as seen from the camera, walks or sprints with gravity through the character
// controller, sets the animator's walk and run flags and fades the footsteps in and out. A physics
// body the walker bumps into is held still for a tenth of a second, so the player cannot shove the
// motorcycle or a car around.
class PlayerMovement : public Component {
  public:
    enum class PlayerState : std::int32_t { idle = 0, walk = 1, sprint = 2 };

    CharacterController* controller = nullptr;
    FixedJoystick* joystick = nullptr;
    Transform* cam = nullptr;
    Animator* anim = nullptr;
    float sprintSpeed = 8.f;
    float walkSpeed = 5.f;
    float gravity = -9.81f;
    Vec3 velocity{};  // falling velocity; only y changes here
    PlayerState state = PlayerState::idle;
    float turnLerpTime = 0.2f;
    float maximumVolumeWalk = 0.2f;
    float fadeSpeed = 0.8f;
    float pitchWalk = 1.f;
    float pitchRun = 1.4f;
    AudioSource* audioWalk = nullptr;

    float moveSpeed() const { return moveSpeed_; }
    bool isRunning() const { return isRunning_; }
    Vec3 direction() const { return direction_; }

    void MyInput();
    void MovePlayer();
    void HandleFootstepAudio();
    void StateHandler();

    void Start() override;
    void Update() override;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;

  private:
    static constexpr float kSprintStick = 0.95f;
    Routine ResetKinematic(Ref<Rigidbody> body);

    float moveSpeed_ = 5.f;
    bool isRunning_ = false;
    Vec3 direction_{};
    float turnLerpVelocity_ = 0.f;
};

}  // namespace narik
