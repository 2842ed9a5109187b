/*
 * Drops a sphere onto static boxes and checks two things: what the collision events report, and
 * which layer settings let the sphere through. Each test builds its own PhysicsTestScene, adds a
 * collider, a Rigidbody and sometimes an EventLog to a ball, runs simulated time, then reads the
 * log or the ball's final height. The layer cases share one parameterised body, so a new filter
 * rule needs only another FilterCase row. The last test changes the filter after contact has been
 * made, which the table does not cover.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace narik {
namespace {

// The engine gives layers no meaning: these are plain numbers (0 is where every object starts).
constexpr int kDefaultLayer = 0;
constexpr int kBallLayer = 9;
constexpr int kPlatformLayer = 10;
constexpr int kOtherLayer = 12;

using test::EventLog;
using test::PhysicsTestScene;

// The ball's centre starts at 5.5 m with a 0.5 m radius, so its underside falls 5 m. That takes
// about 1.01 s and ends near 9.9 m/s, leaving roughly half a second of the 1.5 s run for resting
// contact.
TEST(PhysicsCollisions, impact_reports_closing_speed_contact_and_the_other_body) {
    PhysicsTestScene s;
    GameObject& ground = s.Ground();
    auto& groundLog = ground.AddComponent<EventLog>();
    GameObject& ball = s.engine.CreateObject("ball");
    ball.transform().SetPosition({0, 5.5f, 0});
    ball.AddComponent<SphereCollider>(0.5f);
    auto& rb = ball.AddComponent<Rigidbody>(2.f);
    auto& ballLog = ball.AddComponent<EventLog>();
    s.Run(1.5f);
    // These counts are asserted rather than expected because collisions.front() below is undefined
    // on an empty vector.
    ASSERT_EQ(ballLog.Count("CollisionEnter:ground"), 1);
    ASSERT_EQ(groundLog.Count("CollisionEnter:ball"), 1);
    const Collision& hit = ballLog.collisions.front();
    float expected = std::sqrt(2.f * 9.81f * 5.f);  // 5 m of fall
    EXPECT_NEAR(hit.relativeVelocity.Length(), expected, 0.6f);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.f, 0.05f) << "normal points from the ground to the ball";
    EXPECT_NEAR(hit.contacts[0].point.y, 0.f, 0.05f);
    // Each side's Collision describes the other party: the ground has no Rigidbody, so the ball
    // sees null, while the ground sees the ball's body and a normal of opposite sign.
    EXPECT_EQ(hit.rigidbody, nullptr);
    const Collision& seenByGround = groundLog.collisions.front();
    EXPECT_EQ(seenByGround.rigidbody, &rb);
    EXPECT_NEAR(seenByGround.contacts[0].normal.y, -1.f, 0.05f);
    EXPECT_EQ(ballLog.Count("CollisionExit:ground"), 0) << "resting stays in contact";
}

struct FilterCase {
    const char* name;
    int ballLayer;
    // A bit mask built with layers::Bit, not a layer number; 0 excludes nothing.
    std::uint32_t platformExcludes;
    bool ignorePairInMatrix;
    bool ballRests;
};

class PhysicsLayerFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(PhysicsLayerFilter, decides_whether_a_falling_ball_lands) {
    const FilterCase& c = GetParam();
    PhysicsTestScene s;
    GameObject& platform = s.Box("platform", {0, -0.5f, 0}, {10, 1, 10});
    platform.layer = kPlatformLayer;
    platform.GetComponent<BoxCollider>()->SetExcludeLayers(c.platformExcludes);
    // The ignored pair is fixed at layers 12 and 10 whatever the ball's layer, so a row with the
    // ball on 9 shows that other pairs still collide.
    if (c.ignorePairInMatrix) s.physics.IgnoreLayerCollision(kOtherLayer, kPlatformLayer);
    GameObject& ball = s.engine.CreateObject("ball");
    ball.layer = c.ballLayer;
    ball.transform().SetPosition({0, 2, 0});
    ball.AddComponent<SphereCollider>(0.5f);
    ball.AddComponent<Rigidbody>(1.f);
    s.Run(1.5f);
    if (c.ballRests) {
        // The platform's top is at y = 0 (centre -0.5, height 1), so a landed ball rests with its
        // centre one radius up, at 0.5.
        EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    } else {
        // Unhindered, 1.5 s of fall covers about 11 m and takes the ball from 2 to about -9, far
        // past this limit.
        EXPECT_LT(ball.transform().position().y, -2.f);
    }
}

// The last argument turns each row's name into the test's suffix, so names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsLayerFilter,
    ::testing::Values(
        FilterCase{"plain", kBallLayer, 0, false, true},
        FilterCase{"excluded_layer_falls_through", kBallLayer, layers::Bit(kBallLayer), false, false},
        FilterCase{"other_layers_still_land", kDefaultLayer, layers::Bit(kBallLayer), false, true},
        FilterCase{"matrix_pair_ignored", kOtherLayer, 0, true, false},
        FilterCase{"matrix_leaves_other_pairs", kBallLayer, 0, true, true}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST(PhysicsCollisions, excluding_a_layer_while_resting_lets_the_body_drop) {
    PhysicsTestScene s;
    GameObject& platform = s.Box("platform", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& ball = s.engine.CreateObject("ball");
    ball.layer = kBallLayer;
    ball.transform().SetPosition({0, 0.6f, 0});
    ball.AddComponent<SphereCollider>(0.5f);
    auto& log = ball.AddComponent<EventLog>();
    ball.AddComponent<Rigidbody>(1.f);
    s.Run(3.f);  // long enough to fall asleep on the platform
    // Nothing touches the ball here: the change on the platform alone has to wake it and end the
    // contact, which must also produce exactly one exit event.
    platform.GetComponent<BoxCollider>()->SetExcludeLayers(layers::Bit(kBallLayer));
    s.Run(1.f);
    EXPECT_LT(ball.transform().position().y, -1.f);
    EXPECT_EQ(log.Count("CollisionExit:platform"), 1);
}

}  // namespace
}  // namespace narik
