#include <gtest/gtest.h>

#include "bot/RideAutopilot.h"
#include "motorcycle/RideSceneFixture.h"
#include "player/PlayerMovement.h"

namespace narik {
namespace {

// The whole trip as a player makes it, headless: walk to the motorcycle with the arrow keys, tap
// "Naik", ride the 300 m street and round the corner on the axes, stop, tap "Turun".
TEST(RideEndToEnd, walk_mount_ride_300_m_round_the_corner_stop_and_get_off) {
    test::RideSceneFixture s("RideTestLoop");
    RideAutopilot* pilot = s.engine.FindObjectOfType<RideAutopilot>();
    ASSERT_NE(pilot, nullptr);
    float maxZ = 0.f, minUp = 1.f;
    bool rode = false;
    for (float t = 0; t < 150.f && pilot->phase() != RideAutopilot::Phase::Done; t += s.kFrame) {
        s.engine.Frame(s.kFrame);
        maxZ = std::max(maxZ, s.motor->transform().position().z);
        minUp = std::min(minUp, s.motor->transform().up().y);
        rode = rode || s.naik->d_IsNaikMotor;
    }
    ASSERT_EQ(pilot->phase(), RideAutopilot::Phase::Done);
    EXPECT_TRUE(rode);
    EXPECT_FALSE(s.naik->d_IsNaikMotor);
    const Vec3 end = s.motor->transform().position();
    EXPECT_GT(maxZ, ride_test::kMainLength - 5.f) << "rode the whole street";
    EXPECT_GT(end.x, 100.f) << "went round the corner and on east";
    EXPECT_NEAR(end.z, ride_test::kMainLength, ride_test::kRoadWidth * 0.5f) << "stayed on the east street";
    EXPECT_GT(minUp, 0.8f) << "never fell";
    EXPECT_GT(pilot->maxSpeedSeen(), 10.f);
    EXPECT_LT(s.body->velocity().Length(), 0.3f) << "stopped";
    EXPECT_TRUE(s.naik->playerMovement->enabled()) << "on foot again";
    EXPECT_LT(Vec3::Distance(s.player->transform().position(), end), 2.5f) << "standing by the motorcycle";
}

}  // namespace
}  // namespace narik
