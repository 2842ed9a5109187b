#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bot/LifeLog.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;

// How the rider moves along x over a spell, at time t (s): its position and velocity.
struct Motion {
    const char* name;
    Vec3 (*position)(float t);
    Vec3 (*velocity)(float t);
    bool excused;
    double minNoHeadway;  // seconds the spell must at least count
    double maxNoHeadway;
};

Vec3 Rocking(float t) { return {std::sin(t) * 1.5f, 0.f, 0.f}; }
Vec3 RockingVelocity(float t) { return {std::cos(t) * 1.5f, 0.f, 0.f}; }
Vec3 Riding(float t) { return {5.f * t, 0.f, 0.f}; }
Vec3 RidingVelocity(float) { return {5.f, 0.f, 0.f}; }
Vec3 Standing(float) { return {}; }

bool Never(float) { return false; }
bool Always(float) { return true; }
bool AnAdvertEveryTenSeconds(float t) { return std::fmod(t, 10.f) < 1.f; }

// Two minutes on the way somewhere, a frame at a time.
LifeLog Watched(Vec3 (*position)(float), Vec3 (*velocity)(float), bool (*excused)(float)) {
    LifeLog log;
    for (float t = 0.f; t < 120.f; t += kFrame) {
        LifeLog::Moment m;
        m.dt = kFrame;
        m.riding = true;
        m.underway = true;
        m.excused = excused(t);
        m.position = position(t);
        m.velocity = velocity(t);
        log.Watch(m, nullptr);
    }
    return log;
}

class NoHeadway : public ::testing::TestWithParam<Motion> {};

// Backing off and trying again against the same car never stands still for long, so the standing
// count misses it; the headway count sees a rider who gets nowhere in two minutes.
TEST_P(NoHeadway, counts_the_time_on_the_way_without_getting_five_metres_on) {
    const Motion& motion = GetParam();
    const LifeLog log = Watched(motion.position, motion.velocity, motion.excused ? Always : Never);
    EXPECT_GE(log.longestWithoutHeadwaySeconds(), motion.minNoHeadway);
    EXPECT_LE(log.longestWithoutHeadwaySeconds(), motion.maxNoHeadway);
}

INSTANTIATE_TEST_SUITE_P(
    Motions, NoHeadway,
    ::testing::Values(Motion{"rocking_against_a_car", Rocking, RockingVelocity, false, 119.0, 120.0},
                      Motion{"riding_on", Riding, RidingVelocity, false, 0.0, 1.05},
                      Motion{"waiting_at_a_red_light", Standing, Standing, true, 0.0, 0.0},
                      Motion{"standing_in_the_way", Standing, Standing, false, 119.0, 120.0}),
    [](const ::testing::TestParamInfo<Motion>& info) { return std::string(info.param.name); });

// An advert card now and then, or a red light, neither ends the spell nor adds to it.
TEST(NoHeadway, a_break_for_an_advert_holds_the_spell_without_adding_to_it) {
    const LifeLog log = Watched(Rocking, RockingVelocity, AnAdvertEveryTenSeconds);
    EXPECT_GT(log.longestWithoutHeadwaySeconds(), 107.0);
    EXPECT_LT(log.longestWithoutHeadwaySeconds(), 109.0);
}

TEST(NoHeadway, the_rocking_rider_is_not_standing_still_by_the_standing_count) {
    const LifeLog log = Watched(Rocking, RockingVelocity, Never);
    // Why the second count exists: by speed alone the longest spell is a moment at each turn.
    EXPECT_LT(log.longestStuckSeconds(), 1.0);
    EXPECT_GT(log.longestWithoutHeadwaySeconds(), 119.0);
}

}  // namespace
}  // namespace narik
