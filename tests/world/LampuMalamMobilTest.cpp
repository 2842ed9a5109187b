/*
 * Checks a car's night lamps, first through the plain hour test and then in a scene run frame by
 * frame. CarLampRig puts the lamp component beside the clock rig's clock and reads the result off
 * the lamp material's emission keyword. The calls go in order: save a time, build the clock, place
 * the car, run frames; the first frame already moves the clock one minute past the saved time. One
 * second of play is one in-game minute here.
 */
#include <gtest/gtest.h>

#include "world/LampuMalamMobil.h"
#include "world/WorldClockRig.h"

namespace narik {
namespace {

using test::Clock;
using test::WorldClockRig;

// Both edges count by the hour: 18:00 is already night and 06:00 already day. The day count plays
// no part, so 3.18:30 is night just as 18:30 is.
TEST(LampuMalamMobil, night_is_1800_through_0559_by_the_hour) {
    struct Case {
        const char* time;
        bool night;
    } cases[] = {{"17:59:00", false}, {"18:00:00", true},   {"23:59:00", true},
                 {"00:00:00", true},  {"05:59:00", true},   {"06:00:00", false},
                 {"12:00:00", false}, {"3.18:30:00", true}, {"3.06:01:00", false}};
    for (const Case& c : cases) EXPECT_EQ(LampuMalamMobil::IsNightTime(Clock(c.time)), c.night) << c.time;
}

// A car's lamps with the clock; `glowing` tells whether the lamp material glows.
struct CarLampRig : WorldClockRig {
    LampuMalamMobil* lamps = nullptr;
    MaterialPtr lampMaterial = Material::Create("LampuMalam", Color::White());

    // With no clock handed over, the component has to find the scene's own. A second call would
    // repoint `lamps` at the newer car, and both cars would share one material.
    LampuMalamMobil& Car(bool handClock = true) {
        lamps = &engine.CreateObject("Mobil").AddComponent<LampuMalamMobil>();
        lamps->worldTime = handClock ? clock : nullptr;
        lamps->lampuMalamMat = lampMaterial;
        return *lamps;
    }
    bool glowing() const { return lampMaterial->IsKeywordEnabled("_EMISSION"); }
    // Seconds of game time from now until the lamps show `on`, up to `limit`.
    double SecondsUntil(bool on, double limit) {
        // A result of 0 means the lamps already showed `on`; one that reaches `limit` may mean the
        // wait gave up.
        const double start = engine.time().time;
        while (glowing() != on && engine.time().time - start < limit) Frames(1);
        return engine.time().time - start;
    }
    // There is no limit here, so the clock must be running: with time paused this loop would not
    // end.
    double SecondsUntilClock(const char* at) {
        const double start = engine.time().time;
        while (clock->currentTime < Clock(at)) Frames(1);
        return engine.time().time - start;
    }
};

TEST(LampuMalamMobil, a_car_placed_at_1759_lights_up_within_five_seconds_of_1800_and_goes_dark_by_0605) {
    CarLampRig rig;
    rig.Saved("17:58:00");
    rig.Build();
    rig.Car();
    rig.Frames(1);  // 17:59
    EXPECT_FALSE(rig.glowing());
    rig.SecondsUntilClock("18:00:00");
    const double lag = rig.SecondsUntil(true, 10.0);
    EXPECT_TRUE(rig.glowing());
    // The worst case is a look at the clock just before 18:00: the next comes five seconds later,
    // seen up to one 0.125 s frame late, so 5.125 s in all.
    EXPECT_LE(lag, 5.0 + rig.frame);

    rig.SecondsUntilClock("1.06:00:00");
    const double dawnLag = rig.SecondsUntil(false, 10.0);
    EXPECT_FALSE(rig.glowing());
    EXPECT_LE(dawnLag, 5.0 + rig.frame);
}

TEST(LampuMalamMobil, a_car_placed_at_night_glows_on_its_first_frame) {
    CarLampRig rig;
    rig.Saved("1.02:00:00");
    rig.Build();
    rig.Car();
    rig.Frames(1);
    EXPECT_TRUE(rig.glowing());
}

TEST(LampuMalamMobil, a_car_placed_without_a_clock_reads_the_scenes) {
    CarLampRig rig;
    rig.Saved("21:00:00");
    rig.Build();
    rig.Car(/*handClock=*/false);
    rig.Frames(1);
    EXPECT_EQ(rig.lamps->worldTime, rig.clock);
    EXPECT_TRUE(rig.glowing());
}

TEST(LampuMalamMobil, it_looks_at_the_clock_every_five_seconds_not_every_minute) {
    CarLampRig rig;
    rig.Saved("12:00:00");
    rig.Build();
    rig.Car();
    rig.Frames(1);
    ASSERT_FALSE(rig.glowing());
    rig.clock->currentTime = Clock("20:00:00");  // read directly, without an event
    const double lag = rig.SecondsUntil(true, 10.0);
    EXPECT_GT(lag, 0.0);
    EXPECT_LE(lag, 5.0 + rig.frame);
}

}  // namespace
}  // namespace narik
