/*
 * Moves the walking player each frame in a fixed order: read input, move, fade the footsteps, then
 * choose the state. direction_ links the steps, and its zero length means standing still to all of
 * them. Since StateHandler runs last, the speed it picks takes effect in the next frame's move.
 * Bodies the walker hits are made kinematic for a short time by a routine.
 */
#include "player/PlayerMovement.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/input/FixedJoystick.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"

namespace narik {

namespace {
constexpr float kGroundedFallSpeed = -2.f;  // keeps the capsule pressed onto the ground
constexpr float kKinematicHold = 0.1f;
}  // namespace

void PlayerMovement::Start() { moveSpeed_ = walkSpeed; }

void PlayerMovement::Update() {
    MyInput();
    MovePlayer();
    HandleFootstepAudio();
    StateHandler();
}

void PlayerMovement::MyInput() {
    float h = joystick ? joystick->Horizontal() : 0.f;
    float v = joystick ? joystick->Vertical() : 0.f;
    const Input* input = engine().service<Input>();
    const bool shiftHeld = input && input->GetKey(Key::LeftShift);
    // Only a stick pushed almost to its edge sprints: (0.7, 0.7) has length 0.99 and runs, (0.6,
    // 0.6) has 0.85 and walks. Holding Shift bypasses this test, or a resting stick would cancel
    // the sprint at once.
    if (!shiftHeld) isRunning_ = Vec2{h, v}.Length() > kSprintStick;
    if (input && input->GetKeyDown(Key::LeftShift)) isRunning_ = true;
    if (input && input->GetKeyUp(Key::LeftShift)) isRunning_ = false;
    // The stick has priority; the keyboard steps in only while it rests.
    if (h == 0.f && v == 0.f && input) {
        h = input->GetAxisRaw("Horizontal");
        v = input->GetAxisRaw("Vertical");
    }
    Vec3 d{h, 0.f, v};
    // Normalising keeps diagonals from being faster, and makes speed depend on the state, not on
    // how far the stick is pushed.
    direction_ = d.Length() > 0.00001f ? d / d.Length() : Vec3{};
}

void PlayerMovement::MovePlayer() {
    if (!controller) return;
    const float dt = time().deltaTime;
    // Without this reset gravity would keep adding up while standing, and stepping off a ledge
    // would start at a huge falling speed.
    if (controller->isGrounded() && velocity.y < 0.f) velocity.y = kGroundedFallSpeed;
    if (direction_.Length() > 0.f) {
        const float camYaw = cam ? cam->eulerAngles().y : 0.f;
        // Zero is straight ahead of the camera. Input to the right, (1, 0), gives 90 degrees, and
        // with the camera at 30 the target is 120.
        const float targetYaw = std::atan2(direction_.x, direction_.z) * 57.29578f + camYaw;
        const float currentYaw = transform().eulerAngles().y;
        // Turn the short way: chase the target taken to within half a turn of the current heading.
        const float goal = currentYaw + math::DeltaAngle(currentYaw, targetYaw);
        // From 350 toward 10 the goal is 370, so the body turns 20 degrees onward and not 340
        // back.
        const float yaw = math::SmoothDamp(currentYaw, goal, turnLerpVelocity_, turnLerpTime, dt);
        transform().SetRotation(Quat::Euler(0.f, yaw, 0.f));
        // Movement follows the target heading, not the smoothed one, so the player sets off at
        // once while the body is still turning.
        Vec3 move = (Quat::Euler(0.f, targetYaw, 0.f) * Vec3::Forward()).Normalized();
        controller->Move(move * (moveSpeed_ * dt));
    }
    // Outside the input branch, so the player also falls with no direction held.
    velocity.y += gravity * dt;
    controller->Move(velocity * dt);
}

void PlayerMovement::HandleFootstepAudio() {
    if (!audioWalk) return;
    // With the defaults, a full fade between 0 and 0.2 at 0.8 per second takes a quarter of a
    // second.
    const float step = fadeSpeed * time().deltaTime;
    if (direction_.Length() > 0.f) {
        if (!audioWalk->isPlaying()) audioWalk->Play();
        audioWalk->volume = math::MoveTowards(audioWalk->volume, maximumVolumeWalk, step);
    } else {
        audioWalk->volume = math::MoveTowards(audioWalk->volume, 0.f, step);
        // Stopped only once silent; stopping as the player halts would cut the fade short.
        if (audioWalk->volume <= 0.f && audioWalk->isPlaying()) audioWalk->Stop();
    }
}

void PlayerMovement::StateHandler() {
    const bool moving = direction_.Length() > 0.f;
    if (isRunning_ && moving) {
        state = PlayerState::sprint;
        moveSpeed_ = sprintSpeed;
        if (anim) anim->SetBool("isRunning", true), anim->SetBool("isWalking", false);
        if (audioWalk) audioWalk->pitch = pitchRun;
    } else if (moving) {
        state = PlayerState::walk;
        moveSpeed_ = walkSpeed;
        if (anim) anim->SetBool("isRunning", false), anim->SetBool("isWalking", true);
        if (audioWalk) audioWalk->pitch = pitchWalk;
    } else {
        // moveSpeed_ is left alone here, so the first moving frame after a rest uses the last
        // speed chosen.
        state = PlayerState::idle;
        if (anim) anim->SetBool("isRunning", false), anim->SetBool("isWalking", false);
    }
}

void PlayerMovement::OnControllerColliderHit(const ControllerColliderHit& hit) {
    Rigidbody* body = hit.rigidbody;
    // With this component off, as when the wardrobe is open, contacts leave bodies untouched.
    if (!body || !isActiveAndEnabled()) return;
    body->SetIsKinematic(true);
    StartRoutine("ResetKinematic", ResetKinematic(body->RefAs<Rigidbody>()));
}

// Takes a Ref and not a pointer because the body may be destroyed during the wait; it is looked up
// again before being released.
Routine PlayerMovement::ResetKinematic(Ref<Rigidbody> body) {
    co_await WaitSeconds(kKinematicHold);
    if (Rigidbody* b = body.get()) b->SetIsKinematic(false);
}

}  // namespace narik
