#include <gtest/gtest.h>

#include <set>

#include "motorcycle/MotorStatus.h"
#include "tests/motorcycle/RideTestRig.h"

namespace narik {
namespace {

using test::RideTestRig;

MotorStatus& Status(RideTestRig& rig) { return *rig.bike.status; }

TEST(MotorStatus, a_crash_at_7_9_metres_a_second_removes_zero_to_six_engine_points) {
    RideTestRig rig(false);
    MotorStatus& s = Status(rig);
    std::set<int> losses;
    for (int i = 0; i < 400; ++i) {
        s.statMesin = 100;
        s.DecreaseStatMesin(7.9f);
        losses.insert(100 - s.statMesin);
    }
    EXPECT_EQ(*losses.begin(), 0);
    EXPECT_EQ(*losses.rbegin(), 6);
    EXPECT_EQ(losses.size(), 7u);
    // Below one metre a second nothing can come off.
    s.statMesin = 100;
    s.DecreaseStatMesin(0.99f);
    EXPECT_EQ(s.statMesin, 100);
}

TEST(MotorStatus, an_engine_worn_below_zero_is_held_at_zero_and_clears_the_flag_but_exactly_zero_does_not) {
    RideTestRig rig(false);
    MotorStatus& s = Status(rig);
    // Exactly zero: with one point left only a loss of one can land on it; draw until one does.
    for (int i = 0; i < 200 && s.statMesin != 0; ++i) {
        s.statMesin = 1;
        s.DecreaseStatMesin(2.5f);  // loses 0 or 1
    }
    ASSERT_EQ(s.statMesin, 0);
    EXPECT_TRUE(rig.m().motorCanUsed);
    for (int i = 0; i < 200 && rig.m().motorCanUsed; ++i) {
        s.statMesin = 0;
        s.DecreaseStatMesin(30.f);
    }
    EXPECT_EQ(s.statMesin, 0);
    EXPECT_FALSE(rig.m().motorCanUsed);
}

TEST(MotorStatus, battery_ten_with_ten_a_mount_leaves_zero_and_the_flag_then_the_next_mount_clears_it) {
    RideTestRig rig(false);
    MotorStatus& s = Status(rig);
    s.statAki = 10;
    s.counterAkiDecrease = 10;
    rig.m().NaikMotor();
    EXPECT_EQ(s.statAki, 0);
    EXPECT_TRUE(rig.m().motorCanUsed);
    rig.m().NaikMotor();
    EXPECT_EQ(s.statAki, 0);
    EXPECT_FALSE(rig.m().motorCanUsed);
    // The workshop's check sets it again once all three are above zero, and never clears it.
    s.CheckMotorStat();
    EXPECT_FALSE(rig.m().motorCanUsed);
    s.statAki = 100;
    s.CheckMotorStat();
    EXPECT_TRUE(rig.m().motorCanUsed);
    s.statAki = 0;
    s.CheckMotorStat();
    EXPECT_TRUE(rig.m().motorCanUsed);
}

TEST(MotorStatus, oil_wears_by_the_second_of_riding_and_not_while_parked) {
    RideTestRig rig(false);
    MotorStatus& s = Status(rig);
    s.statOli = 10.f;
    s.counterOliDecrease = 2.f;
    rig.Run(2.f);
    EXPECT_FLOAT_EQ(s.statOli, 10.f) << "parked";
    rig.m().SetActiveMotor(true);
    rig.Run(2.f);
    EXPECT_NEAR(s.statOli, 6.f, 0.05f);
    EXPECT_TRUE(rig.m().motorCanUsed);
    rig.Run(3.5f);
    EXPECT_EQ(s.statOli, 0.f);
    EXPECT_FALSE(rig.m().motorCanUsed);
}

}  // namespace
}  // namespace narik
