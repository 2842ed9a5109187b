/*
 * Drives a follow camera through real engine frames and checks where it ends up and which way it
 * looks. The fixture makes a target and a camera that follows and looks at it; each test then sets
 * axis values or the target's rotation, calls Run to let frames pass, and reads back the camera's
 * position, forward or xAxis. Recentring starts enabled with a wait of 1 s and a turn of 2 s, so
 * the tests about position alone switch it off first.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/FreeLookCamera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace narik {
namespace {

struct FreeLookFixture : ::testing::Test {
    Engine engine;
    GameObject* target = nullptr;
    FreeLookCamera* rig = nullptr;
    void SetUp() override {
        target = &engine.CreateObject("Motor");
        rig = &engine.CreateObject("Camera").AddComponent<FreeLookCamera>();
        rig->SetFollow(&target->transform());
        rig->SetLookAt(&target->transform());
        rig->recenterToTargetHeading = {true, 1.f, 2.f};
    }
    void Run(float seconds) {
        // Stopping 0.0001 s short keeps rounding in the summed t from adding a frame: 0.1 s gives
        // 6 frames and 0.9 s gives 54.
        for (float t = 0; t < seconds - 1e-4f; t += 1.f / 60) engine.Frame(1.f / 60);
    }
};

TEST_F(FreeLookFixture, orbit_angle_zero_sits_behind_and_positive_angles_turn_right) {
    rig->recenterToTargetHeading.enabled = false;
    rig->yAxis.value = 0.5f;
    Run(0.1f);
    Vec3 p = rig->transform().position();
    EXPECT_NEAR(p.x, 0.f, 1e-4f);
    EXPECT_NEAR(p.z, -rig->orbits[1].radius, 1e-4f);
    EXPECT_NEAR(p.y, rig->orbits[1].height, 1e-4f);
    rig->xAxis.value = 90.f;
    rig->yAxis.value = 1.f;
    Run(0.1f);
    p = rig->transform().position();
    EXPECT_NEAR(p.x, -rig->orbits[0].radius, 1e-3f) << "a yaw of 90 looks along +X from the -X side";
    EXPECT_NEAR(p.y, rig->orbits[0].height, 1e-3f);
    Vec3 level = rig->transform().forward();
    // The high orbit tilts the view down, so the height is removed before the heading is compared.
    level.y = 0.f;
    EXPECT_GT(Vec3::Dot(level.Normalized(), Vec3::Right()), 0.99f) << "and faces +X";
    EXPECT_LT(rig->transform().forward().y, -0.5f) << "looking down from the high orbit";
}

TEST_F(FreeLookFixture, recentres_behind_the_target_heading_after_the_wait_within_the_duration) {
    target->transform().SetRotation(Quat::Euler(0, 90, 0));
    Run(0.9f);
    EXPECT_NEAR(rig->xAxis.value, 0.f, 1e-3f) << "still waiting";
    Run(1.1f);  // one second into the two-second turn
    // An even turn would be at 45 here; the wide band leaves room for easing.
    EXPECT_GT(rig->xAxis.value, 20.f);
    EXPECT_LT(rig->xAxis.value, 70.f);
    Run(1.05f);
    EXPECT_NEAR(rig->xAxis.value, 90.f, 0.5f);
    Vec3 behind = rig->transform().position() - target->transform().position();
    EXPECT_LT(behind.x, -1.f) << "the camera is behind a target facing +X";
}

TEST_F(FreeLookFixture, touching_the_axis_restarts_the_wait_and_disabling_stops_recentring) {
    target->transform().SetRotation(Quat::Euler(0, -60, 0));
    Run(0.8f);
    rig->xAxis.value = 10.f;  // a drag
    Run(0.8f);
    // 1.6 s have passed in all, more than the 1 s wait, so the value holds only if the change at
    // 0.8 s restarted the count.
    EXPECT_NEAR(rig->xAxis.value, 10.f, 1e-3f);
    rig->recenterToTargetHeading.enabled = false;
    Run(4.f);
    EXPECT_NEAR(rig->xAxis.value, 10.f, 1e-3f);
}

TEST_F(FreeLookFixture, does_not_pass_through_a_building) {
    rig->recenterToTargetHeading.enabled = false;
    GameObject& wall = engine.CreateObject("Ruko");
    wall.tag = "Building";
    // The box is 1 deep, so it fills z from -3 to -2; the limits below are measured from its near
    // face at -2.
    wall.transform().SetPosition({0, 2, -2.5f});
    wall.AddComponent<MeshRenderer>(MeshBuilder::MakeBox({10, 4, 1}),
                                    Material::Create("Wall", Color::White()));
    Run(0.1f);
    float distance = Vec3::Distance(rig->transform().position(), target->transform().position());
    EXPECT_LT(distance, 2.1f);
    EXPECT_GT(rig->transform().position().z, -2.f + rig->cameraRadius * 0.5f) << "stays on the target's side";
}

}  // namespace
}  // namespace narik
