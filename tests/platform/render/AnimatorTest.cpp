/*
 * Checks how gaits turn a figure's joints: first the pose function at fixed phases, then an
 * Animator stepped by an Engine, then two engines side by side, one of them with a backend that
 * draws nothing. The fixture builds the figure and runs one frame before a test body starts. Tests
 * set parameters first, step time next, and read the result back from joints found by name. The
 * figure faces +Z, so poses are judged by comparing world positions along z.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/HumanoidBuilder.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"

namespace narik {
namespace {

// The point lies 0.4 down the shin's own y axis, so it follows the bend of both hip and knee. The
// name must belong to a joint of the figure, as the lookup result is used directly.
Vec3 Foot(GameObject& figure, const char* lowerLeg) {
    Transform* shin = figure.transform().FindDeep(lowerLeg);
    return shin->TransformPoint({0, -0.4f, 0});
}

struct AnimatorFixture : ::testing::Test {
    Engine engine;
    GameObject* figure = nullptr;
    Animator* animator = nullptr;
    void SetUp() override {
        figure = &BuildHumanoid(engine, "Rider", HumanoidLook{});
        animator = figure->GetComponent<Animator>();
        engine.Frame(1.f / 60);
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60) engine.Frame(1.f / 60);
    }
};

TEST(AnimatorPose, walk_swings_the_left_leg_forward_and_the_arms_against_it) {
    // A negative x angle swings a hanging limb forward and a positive one back, so at a quarter
    // cycle the left leg leads by 25 degrees while the left arm trails.
    HumanoidPose quarter = EvaluatePose(Gait::Walk, 0.25f);
    EXPECT_NEAR(quarter[Joint::LeftUpperLeg].x, -25.f, 1e-3f);
    EXPECT_NEAR(quarter[Joint::RightUpperLeg].x, 25.f, 1e-3f);
    EXPECT_GT(quarter[Joint::LeftUpperArm].x, 0.f);
    EXPECT_LT(quarter[Joint::RightUpperArm].x, 0.f);
    HumanoidPose threeQuarters = EvaluatePose(Gait::Walk, 0.75f);
    EXPECT_NEAR(threeQuarters[Joint::LeftUpperLeg].x, 25.f, 1e-3f);
    EXPECT_GT(EvaluatePose(Gait::Run, 0.25f)[Joint::Spine].x, 5.f) << "a runner leans forward";
}

TEST_F(AnimatorFixture, walking_puts_the_left_foot_in_front_and_the_right_behind) {
    animator->SetBool("isWalking", true);
    // With no blend time the walk pose applies at once, so a single step is enough to reach it.
    animator->blendTime = 0.f;
    animator->Advance(animator->walkCycleSeconds * 0.25f);
    Vec3 hips = figure->transform().FindDeep("Hips")->position();
    EXPECT_GT(Foot(*figure, "LeftLowerLeg").z, hips.z + 0.1f);
    EXPECT_LT(Foot(*figure, "RightLowerLeg").z, hips.z - 0.1f);
}

TEST_F(AnimatorFixture, sitting_raises_the_thighs_level_and_lets_the_shins_hang) {
    animator->SetBool("sit", true);
    Run(1.f);
    Transform* thigh = figure->transform().FindDeep("LeftUpperLeg");
    Transform* shin = figure->transform().FindDeep("LeftLowerLeg");
    Vec3 hip = thigh->position(), knee = shin->position();
    EXPECT_NEAR(knee.y, hip.y, 0.06f) << "the thigh lies roughly level";
    EXPECT_GT(knee.z, hip.z + 0.3f) << "and points forward";
    EXPECT_LT(Foot(*figure, "LeftLowerLeg").y, knee.y - 0.3f) << "the shin hangs down";
    EXPECT_EQ(figure->transform().position(), Vec3{}) << "no root motion by default";
}

TEST_F(AnimatorFixture, parameters_pick_the_gait_with_sit_first_and_root_motion_moves_only_when_on) {
    EXPECT_EQ(animator->gait(), Gait::Idle);
    animator->SetBool("walk", true);
    EXPECT_EQ(animator->gait(), Gait::Walk);
    animator->SetBool("isRunning", true);
    EXPECT_EQ(animator->gait(), Gait::Run);
    animator->SetBool("sit", true);
    EXPECT_EQ(animator->gait(), Gait::Sit);
    EXPECT_FALSE(animator->GetBool("unknown"));

    animator->SetBool("sit", false);
    Run(1.f);
    EXPECT_EQ(figure->transform().position(), Vec3{});
    // The figure now faces +X and runs for about 60 steps of 1/60 s, so x ends near runSpeed times
    // one second; the tolerance absorbs rounding in the step count.
    animator->applyRootMotion = true;
    figure->transform().SetRotation(Quat::Euler(0, 90, 0));
    Run(1.f);
    EXPECT_NEAR(figure->transform().position().x, animator->runSpeed, 0.2f)
        << "runs along its own forward (+X)";
}

// A headless device that can start drawing, like a window brought back.
class SwitchableBackend : public NullRenderBackend {
  public:
    bool draws = false;
    bool drawsFrames() const override { return draws; }
};

std::vector<Quat> JointRotations(GameObject& figure) {
    std::vector<Quat> out;
    for (std::string_view name : kJointNames)
        out.push_back(figure.transform().FindDeep(name)->localRotation());
    return out;
}

TEST(AnimatorUndrawn, joints_wait_while_nothing_draws_and_take_the_running_pose_when_drawing_starts) {
    // The engine called drawn gets no renderer at all, yet its figure is posed and serves as the
    // reference; headless has the backend that reports it draws nothing.
    Engine drawn, headless;
    auto backend = std::make_shared<SwitchableBackend>();
    InstallRenderer(headless, backend);
    GameObject& seen = BuildHumanoid(drawn, "Pejalan", HumanoidLook{});
    GameObject& unseen = BuildHumanoid(headless, "Pejalan", HumanoidLook{});
    GameObject& held = BuildHumanoid(headless, "Penumpang", HumanoidLook{});
    held.GetComponent<Animator>()->poseWhileUndrawn = true;
    const std::vector<Quat> rest = JointRotations(unseen);
    for (GameObject* figure : {&seen, &unseen, &held})
        figure->GetComponent<Animator>()->SetBool("walk", true);
    for (int i = 0; i < 50; ++i) {
        drawn.Frame(1.f / 60);
        headless.Frame(1.f / 60);
    }
    EXPECT_EQ(JointRotations(unseen), rest) << "nothing drawn, nothing turned";
    EXPECT_EQ(JointRotations(held), JointRotations(seen)) << "unless game code reads the joints";
    // Both engines step once more, so each has run 51 frames and the strides are at the same
    // phase. The last check rules out a match between two figures at rest.
    backend->draws = true;
    drawn.Frame(1.f / 60);
    headless.Frame(1.f / 60);
    EXPECT_EQ(JointRotations(unseen), JointRotations(seen)) << "the gait went on unseen";
    EXPECT_NE(JointRotations(unseen), rest);
}

}  // namespace
}  // namespace narik
