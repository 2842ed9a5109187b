#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Quat.h"
#include "platform/render/HumanoidPose.h"

namespace narik {

class GameObject;

// Plays procedural poses on a jointed figure: it finds the limb objects below it by name
// (kJointNames) and turns them every frame. Bool parameters choose the gait: "sit" sits; else
// "isRunning" runs; else "isWalking" or "walk" walks; else it idles. Changes blend over
// `blendTime`. With root motion on, walking and running also move the object forward at the
// gait's speed; off (the default), controllers move the body and the legs only keep pace.
//
// The joints are turned only while something draws them: under a renderer that draws no frames
// (headless runs) the gait's clock and blend go on, so the pose is right the moment drawing starts,
// but the joints stay put. Game code that reads the joints themselves (a hand that holds something,
// an aim) sets `poseWhileUndrawn`.
class Animator : public Component {
  public:
    bool applyRootMotion = false;
    bool poseWhileUndrawn = false;
    float speed = 1.f;  // playback speed
    float walkCycleSeconds = 1.05f;
    float runCycleSeconds = 0.62f;
    float idleCycleSeconds = 3.5f;
    float walkSpeed = 1.4f;  // metres per second moved with root motion
    float runSpeed = 3.8f;
    float blendTime = 0.2f;

    void SetBool(std::string_view name, bool value);
    // False for a parameter never set.
    bool GetBool(std::string_view name) const;
    Gait gait() const;
    float phase() const { return phase_; }

    // Finds the joints again (after body parts were rebuilt).
    void Rebind();
    // Moves the pose `seconds` forward; LateUpdate calls it with the frame time.
    void Advance(float seconds);

    void Awake() override { Rebind(); }
    void LateUpdate() override;

  private:
    bool JointsSeen() const;
    void PoseJoints();

    std::vector<std::pair<std::string, bool>> parameters_;
    std::array<Ref<GameObject>, kJointCount> joints_;
    std::array<Quat, kJointCount> rest_{};
    Vec3 hipsRest_{};
    HumanoidPose current_;
    bool havePose_ = false;
    float phase_ = 0.f;
    Gait lastGait_ = Gait::Idle;
};

}  // namespace narik
