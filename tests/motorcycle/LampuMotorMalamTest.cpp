/*
 * Checks when the scooter's headlight, its two glowing glasses and its brake light go on and off
 * as a rider mounts, rides and gets off. LampRig adds a clock to the ride scene, sets its time and
 * links clock, rider and lamps before a test mounts. Mounting is what takes the hour into account,
 * so a test freezes the clock first and mounts afterwards. The headlight and the glow of both
 * glasses are expected to change together, while the brake light is switched and read separately.
 */
#include <gtest/gtest.h>

#include "core/StoreKeys.h"
#include "motorcycle/LampuMotorMalam.h"
#include "motorcycle/RideSceneFixture.h"
#include "platform/engine/TimeSpan.h"
#include "platform/render/Light.h"
#include "platform/store/KeyValueStore.h"
#include "world/WorldTime.h"

namespace narik {
namespace {

using test::RideSceneFixture;

// The text has to parse, because the result is dereferenced at once.
TimeSpan Clock(const char* text) { return *TimeSpan::Parse(text); }

// The test street's scooter with its lamps handed the clock and the rider, as a scene does.
struct LampRig : RideSceneFixture {
    WorldTime* clock = nullptr;
    LampuMotorMalam* lamps = nullptr;

    // The store lives in memory, so nothing saved carries over from one rig to the next. One frame
    // runs before currentTime is written, so the clock's first frame cannot replace the test's
    // time.
    explicit LampRig(const char* time) {
        engine.services().Provide<KeyValueStore>(KeyValueStore::OpenInMemory());
        clock = &engine.CreateObject("WorldTime").AddComponent<WorldTime>();
        Run(kFrame);
        clock->currentTime = Clock(time);
        lamps = motor->GetComponent<LampuMotorMalam>();
        lamps->worldTime = clock;
        lamps->naikMotor = naik;
        naik->lampuMotor = lamps;
    }
    bool headlight() const { return lamps->lampuDepanOn(); }
    bool glassGlows(const MaterialPtr& m) const { return m->IsKeywordEnabled(Material::kEmissionKeyword); }
    bool bothGlassesGlow() const {
        return glassGlows(lamps->lampuDepanMat) && glassGlows(lamps->lampuBelakangMat);
    }
    // Not the opposite of bothGlassesGlow: with a single glass lit both return false, which is why
    // tests check the two together.
    bool neitherGlassGlows() const {
        return !glassGlows(lamps->lampuDepanMat) && !glassGlows(lamps->lampuBelakangMat);
    }
    // The clock stands still between the test's own settings of it.
    void Freeze() { clock->dayLength = 1e9f; }
};

TEST(LampuMotorMalam, the_scooter_carries_a_real_headlight_aimed_at_the_road_and_a_brake_light) {
    LampRig rig("12:00:00");
    ASSERT_NE(rig.lamps, nullptr);
    ASSERT_NE(rig.lamps->lampuDepan, nullptr);
    EXPECT_EQ(rig.lamps->lampuDepan->type, LightType::Spot);
    EXPECT_GE(rig.lamps->lampuDepan->range, 20.f);
    const Vec3 beam = rig.lamps->lampuDepan->transform().forward();
    const Vec3 ahead = rig.motor->transform().forward();
    // With the scooter's forward level this is the cosine of the angle between the two directions,
    // so above 0.9 means less than about 26 degrees apart, downward tilt included.
    EXPECT_GT(beam.x * ahead.x + beam.z * ahead.z, 0.9f) << "along the way the scooter faces";
    EXPECT_LT(beam.y, 0.f) << "tilted down onto the road";
    ASSERT_NE(rig.lamps->lampuBelakang, nullptr);
    EXPECT_EQ(rig.movement->lampuMotorMalam, rig.lamps) << "the dynamics switch the brake light";
    // Parked by day: all dark.
    EXPECT_FALSE(rig.headlight());
    EXPECT_TRUE(rig.neitherGlassGlows());
    EXPECT_FALSE(rig.lamps->lampuBelakangOn());
}

TEST(LampuMotorMalam, mounting_at_0559_lights_the_headlight_and_at_0600_leaves_it_off) {
    // Night includes 18:00 and ends just before 06:00. The last case puts a day count before
    // 23:30, which must not change the answer.
    struct Case {
        const char* time;
        bool on;
    } cases[] = {{"05:59:00", true},
                 {"06:00:00", false},
                 {"17:59:00", false},
                 {"18:00:00", true},
                 {"2.23:30:00", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        LampRig rig(c.time);
        rig.Freeze();
        rig.Mount();
        ASSERT_TRUE(rig.naik->d_IsNaikMotor);
        EXPECT_EQ(rig.headlight(), c.on);
        EXPECT_EQ(rig.bothGlassesGlow(), c.on);
        EXPECT_EQ(rig.neitherGlassGlows(), !c.on);
    }
}

TEST(LampuMotorMalam, riding_into_the_night_needs_a_call_to_light_up_and_getting_off_puts_it_out) {
    LampRig rig("17:58:00");
    rig.Freeze();
    rig.Mount();
    ASSERT_FALSE(rig.headlight());
    rig.clock->currentTime = Clock("18:30:00");
    rig.Run(1.f);
    EXPECT_FALSE(rig.headlight()) << "nightfall alone does not switch it";
    rig.lamps->EnableLampu();  // the dusk schedule's call
    EXPECT_TRUE(rig.headlight());
    EXPECT_TRUE(rig.bothGlassesGlow());
    rig.lamps->DisableLampu();
    EXPECT_FALSE(rig.headlight());
    // Lit again so that getting off has something to put out.
    rig.lamps->EnableLampu();
    ASSERT_TRUE(rig.Tap(rig.naik->turunButton));
    EXPECT_FALSE(rig.headlight());
    EXPECT_TRUE(rig.neitherGlassGlows());
}

TEST(LampuMotorMalam, enable_with_nobody_riding_leaves_the_headlight_off) {
    // At this hour mounting would light the lamp, so only the missing rider can keep it dark.
    LampRig rig("22:00:00");
    rig.Freeze();
    rig.lamps->EnableLampu();
    EXPECT_FALSE(rig.headlight());
    EXPECT_TRUE(rig.neitherGlassGlows());
}

TEST(LampuMotorMalam, the_brake_light_follows_the_brakes_not_the_headlight) {
    LampRig rig("21:00:00");
    rig.Freeze();
    rig.Mount();
    ASSERT_TRUE(rig.headlight());
    EXPECT_FALSE(rig.lamps->lampuBelakangOn()) << "the tail glass glows, the brake light waits";
    rig.lamps->SetLampuBelakang(true);
    EXPECT_TRUE(rig.lamps->lampuBelakangOn());
    EXPECT_TRUE(rig.headlight());
    rig.lamps->SetLampuBelakang(false);
    EXPECT_FALSE(rig.lamps->lampuBelakangOn());
    EXPECT_TRUE(rig.bothGlassesGlow());
}

}  // namespace
}  // namespace narik
