/*
 * Runs single bodies through time and checks where they end up, how fast they move and whether
 * they sleep. The tests step the scene for a set span and then read both the transform and the
 * body, which have to agree after falls, pushes and teleports.
 */
#include <gtest/gtest.h>

#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace narik {
namespace {

using test::PhysicsTestScene;

TEST(PhysicsBody, falling_box_comes_to_rest_on_the_ground_and_sleeps) {
    PhysicsTestScene s;
    s.Ground();
    GameObject& box = s.Box("crate", {0, 3, 0}, {1, 1, 1}, 10.f);
    auto& rb = *box.GetComponent<Rigidbody>();
    // Half a second of fall covers about 1.2 m, taking the box from 3 to roughly 1.8.
    s.Run(0.5f);
    EXPECT_LT(box.transform().position().y, 2.f) << "the transform follows the falling body";
    s.Run(5.f);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(rb.velocity().Length(), 0.05f);
    EXPECT_TRUE(rb.IsSleeping());
    // An impulse of 50 on 10 kg adds 5 m/s at once.
    rb.AddForce({0, 0, 50}, ForceMode::Impulse);
    EXPECT_FALSE(rb.IsSleeping()) << "a push wakes a parked body";
    s.Run(0.5f);
    EXPECT_GT(box.transform().position().z, 0.5f);
}

TEST(PhysicsBody, sleeping_body_wakes_when_another_lands_on_it) {
    PhysicsTestScene s;
    s.Ground();
    auto& lower = *s.Box("lower", {0, 0.5f, 0}, {1, 1, 1}, 5.f).GetComponent<Rigidbody>();
    s.Run(3.f);
    ASSERT_TRUE(lower.IsSleeping());
    GameObject& ball = s.engine.CreateObject("ball");
    // Off centre by 0.4, still above the box, whose half width is 0.5. The fall of 2.7 m takes
    // about 0.75 s, so the run of 1 s includes the landing.
    ball.transform().SetPosition({0.4f, 4, 0});
    ball.AddComponent<SphereCollider>(0.3f);
    ball.AddComponent<Rigidbody>(20.f);
    s.Run(1.f);
    EXPECT_FALSE(lower.IsSleeping());
    EXPECT_NEAR(ball.transform().position().y, 1.3f, 0.2f) << "the ball rests on the box, not inside it";
}

TEST(PhysicsBody, teleport_keeps_velocity_unless_told) {
    PhysicsTestScene s;
    GameObject& o = s.Box("mover", {0, 10, 0}, {1, 1, 1}, 1.f);
    auto& rb = *o.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity({0, 0, 5});
    s.Run(0.2f);
    // Puts z back to 0 as well, so the next 0.2 s at 5 m/s must end at z = 1, not 2.
    rb.SetPosition({20, 10, 0});
    EXPECT_NEAR(rb.velocity().z, 5.f, 1e-3f);
    s.Run(0.2f);
    EXPECT_NEAR(o.transform().position().x, 20.f, 1e-3f);
    EXPECT_NEAR(o.transform().position().z, 1.f, 0.05f);
    // Moving the transform from code teleports as well.
    o.transform().SetPosition({-5, 10, 0});
    s.Run(0.2f);
    EXPECT_NEAR(o.transform().position().x, -5.f, 1e-3f);
    // The second argument makes the teleport clear the velocity too.
    rb.SetPosition({0, 10, 0}, true);
    EXPECT_EQ(rb.velocity(), Vec3{});
}

TEST(PhysicsBody, drag_slows_a_gliding_body) {
    PhysicsTestScene s;
    GameObject& o = s.Box("glider", {0, 10, 0}, {1, 1, 1}, 1.f);
    auto& rb = *o.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity({10, 0, 0});
    // Gravity is off and nothing is in the way at height 10, so drag alone changes the speed.
    rb.SetDrag(5.f);
    s.Run(1.f);
    // Each step keeps (1 - 5 × 0.02) of the speed: 0.9^50 ≈ 0.005.
    EXPECT_NEAR(rb.velocity().x, 10.f * std::pow(0.9f, 50.f), 0.02f);
}

}  // namespace
}  // namespace narik
