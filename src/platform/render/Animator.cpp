/*
 * Runs a phase from 0 to 1 through the current gait's cycle, eases the held pose toward the gait's
 * pose at that phase, and writes the result onto the joints. Rebind comes first, since it supplies
 * both the joints and the rest rotations that PoseJoints turns them from. LateUpdate then drives
 * Advance with the frame time.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"

namespace narik {

void Animator::SetBool(std::string_view name, bool value) {
    for (auto& [n, v] : parameters_)
        if (n == name) {
            v = value;
            return;
        }
    parameters_.emplace_back(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& [n, v] : parameters_)
        if (n == name) return v;
    return false;
}

Gait Animator::gait() const {
    if (GetBool("sit")) return Gait::Sit;
    if (GetBool("isRunning")) return Gait::Run;
    if (GetBool("isWalking") || GetBool("walk")) return Gait::Walk;
    return Gait::Idle;
}

// Takes each joint's present rotation as its rest, so the figure should stand unposed here. A
// joint not found gets an empty ref, which PoseJoints skips. Clearing havePose_ makes the next
// Advance take its pose at once instead of blending.
void Animator::Rebind() {
    for (int i = 0; i < kJointCount; ++i) {
        Transform* t = transform().FindDeep(kJointNames[static_cast<std::size_t>(i)]);
        joints_[static_cast<std::size_t>(i)] = t ? t->gameObject().ref() : Ref<GameObject>{};
        rest_[static_cast<std::size_t>(i)] = t ? t->localRotation() : Quat::Identity();
        if (t && i == static_cast<int>(Joint::Hips)) hipsRest_ = t->localPosition();
    }
    havePose_ = false;
}

void Animator::Advance(float seconds) {
    const Gait g = gait();
    if (g != lastGait_) {
        // Walk and run share their phase so the legs do not jump; other changes start afresh.
        bool strides =
            (g == Gait::Walk || g == Gait::Run) && (lastGait_ == Gait::Walk || lastGait_ == Gait::Run);
        if (!strides) phase_ = 0.f;
        lastGait_ = g;
    }
    const float cycle =
        g == Gait::Run ? runCycleSeconds : (g == Gait::Walk ? walkCycleSeconds : idleCycleSeconds);
    const float dt = seconds * speed;
    if (cycle > 0.f) phase_ = std::fmod(phase_ + dt / cycle, 1.f);
    HumanoidPose target = EvaluatePose(g, phase_);
    // Exponential easing, which covers about 95% of the way in blendTime at any frame rate. With
    // blendTime 0.2 and dt 1/60, k is 1 - exp(-0.25), about 0.22.
    const float k = (!havePose_ || blendTime <= 0.f) ? 1.f : 1.f - std::exp(-dt * 3.f / blendTime);
    for (int i = 0; i < kJointCount; ++i) {
        Vec3& c = current_.euler[static_cast<std::size_t>(i)];
        c = Vec3::Lerp(c, target.euler[static_cast<std::size_t>(i)], k);
    }
    current_.hipsOffset = math::LerpUnclamped(current_.hipsOffset, target.hipsOffset, k);
    havePose_ = true;
    if (JointsSeen()) PoseJoints();
    // Forward is flattened so a tilted figure stays level, and dt already holds the playback
    // speed, so ground covered keeps pace with the legs.
    if (applyRootMotion && (g == Gait::Walk || g == Gait::Run)) {
        Vec3 forward = transform().forward();
        forward.y = 0.f;
        transform().Translate(forward.Normalized() * ((g == Gait::Run ? runSpeed : walkSpeed) * dt));
    }
}

// With no renderer service the joints count as seen.
bool Animator::JointsSeen() const {
    if (poseWhileUndrawn) return true;
    Renderer* renderer = engine().service<Renderer>();
    return !renderer || renderer->backend().drawsFrames();
}

void Animator::PoseJoints() {
    for (int i = 0; i < kJointCount; ++i) {
        GameObject* joint = joints_[static_cast<std::size_t>(i)].get();
        if (!joint) continue;
        joint->transform().SetLocalRotation(rest_[static_cast<std::size_t>(i)] *
                                            Quat::Euler(current_.euler[static_cast<std::size_t>(i)]));
        // The hips alone also move, bobbing about their rest position.
        if (i == static_cast<int>(Joint::Hips))
            joint->transform().SetLocalPosition(hipsRest_ + Vec3{0.f, current_.hipsOffset, 0.f});
    }
}

void Animator::LateUpdate() { Advance(time().deltaTime); }

}  // namespace narik
