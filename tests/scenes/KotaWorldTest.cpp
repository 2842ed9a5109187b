/*
 * Runs the built street through game time and checks that clock, schedules, city lamps, parked
 * cars, headlight and sun agree. Each street gets its own store holding a saved time before it is
 * built, and the tests then advance it in fixed frames. The clock gains a minute on the first
 * frame and another for each second after it, which explains the expected times being a minute
 * past the saved ones.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/StoreKeys.h"
#include "motorcycle/LampuMotorMalam.h"
#include "motorcycle/NaikMotor.h"
#include "platform/app/CommandLine.h"
#include "platform/app/PlatformServices.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/RainEffect.h"
#include "platform/render/Renderer.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/GameScenes.h"
#include "scenes/kota/KotaScene.h"
#include "support/TempDir.h"
#include "world/LampuKota.h"
#include "world/LampuMalamMobil.h"
#include "world/StreetLampLights.h"
#include "world/WorldLight.h"
#include "world/WorldTime.h"
#include "world/WorldTimeEvent.h"
#include "world/WorldWeather.h"

namespace narik {
namespace {

// An eighth of a second is exact in binary, so eight frames add up to exactly one second and the
// clock does not drift over a test.
constexpr float kFrame = 0.125f;

// The street as the game builds it, on a store of its own that starts at `saved`.
struct StreetAt {
    test::TempDir dir;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(1);
    KotaRefs refs;

    explicit StreetAt(const char* saved) {
        AppOptions options;
        options.headless = true;
        options.dataDir = dir.Path().string();
        InstallPlatformServices(*engine, options);
        InstallNullRenderer(*engine);
        // The saved time must be in the store before BuildKota runs, because the street's clock
        // starts from it.
        engine->services()
            .Provide<KeyValueStore>(KeyValueStore::Open(dir.Path()))
            .SetString(keys::kSavedTime, saved);
        RegisterGameScenes(*engine);
        refs = BuildKota(*engine);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }
    // Adding a half rounds to the nearest frame: 1 second gives 8.5, cut to 8 frames, and 5
    // seconds give 40.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    WorldTime& clock() { return *refs.world.clock; }
    // Lit and dark are not opposites. Both demand that the lamp state, the two glowing materials
    // and the street lamp lights agree, so a city switched only in part is neither and fails both
    // checks.
    bool cityLit() const {
        return refs.world.cityLights->lampuOn() && refs.materials.glass->IsKeywordEnabled("_EMISSION") &&
               refs.materials.glow->IsKeywordEnabled("_EMISSION") && refs.lampLights->lightsOn();
    }
    bool cityDark() const {
        return !refs.world.cityLights->lampuOn() && !refs.materials.glass->IsKeywordEnabled("_EMISSION") &&
               !refs.materials.glow->IsKeywordEnabled("_EMISSION") && !refs.lampLights->lightsOn();
    }
    int carsGlowing() const {
        int n = 0;
        // A car without night lamps adds nothing, so comparing this with the number of parked cars
        // also proves that they all have them.
        for (GameObject* car : refs.parkedCars)
            if (auto* lamps = car->GetComponent<LampuMalamMobil>())
                n += lamps->lampuMalamMat->IsKeywordEnabled("_EMISSION");
        return n;
    }
    // The player in the saddle, as NaikButton does it once the scooter is in reach.
    void Mount() {
        // The offset is in the scooter's own space, so the player ends up beside it whichever way
        // it faces. The two frames let the scooter come into reach before the button is pressed.
        refs.playerTransform->SetPosition(refs.motor.root->transform().TransformPoint({0.9f, 0.f, -0.3f}));
        Frames(2);
        refs.player.naikMotor->NaikButton();
    }
};

TEST(KotaWorld, the_street_keeps_one_clock_of_a_day_in_24_minutes_with_dusk_and_dawn_schedules) {
    StreetAt street("06:00:00");
    ASSERT_NE(street.refs.world.clock, nullptr);
    EXPECT_EQ(street.engine->FindObjectsOfType<WorldTime>().size(), 1u);
    EXPECT_FLOAT_EQ(street.clock().dayLength, 1440.f);
    // One frame has run since 06:00, and the first frame already brings a minute.
    EXPECT_EQ(street.clock().currentTime, *TimeSpan::Parse("06:01:00"));
    const auto& schedules = street.refs.world.schedules->schedules;
    ASSERT_EQ(schedules.size(), 2u);
    EXPECT_EQ(schedules[0].Hour, 18);
    EXPECT_EQ(schedules[0].Minute, 0);
    EXPECT_EQ(schedules[1].Hour, 6);
    EXPECT_EQ(schedules[1].Minute, 0);
    EXPECT_EQ(street.refs.world.light->worldTime, &street.clock());
    EXPECT_EQ(street.refs.world.light->sunLight, street.refs.sun);
    // The rain waits, dark and silent, with its scene-set durations.
    const WorldWeather& weather = *street.refs.world.weather;
    EXPECT_EQ(weather.rainManager, street.refs.world.rain);
    EXPECT_FALSE(street.refs.world.rain->gameObject().activeSelf());
    EXPECT_LT(weather.minDuration, weather.maxDuration);
    EXPECT_GT(weather.minDuration, 0);
    ASSERT_NE(weather.suaraHujan, nullptr);
    EXPECT_NE(weather.suaraHujan->clip, nullptr);
    EXPECT_TRUE(weather.suaraHujan->loop);
}

TEST(KotaWorld, dusk_lights_the_city_the_parked_cars_and_the_headlight_of_a_ride_and_dawn_puts_them_out) {
    StreetAt street("17:58:00");  // 17:59 after the first frame
    ASSERT_FALSE(street.refs.parkedCars.empty());
    EXPECT_TRUE(street.cityDark());
    EXPECT_EQ(street.carsGlowing(), 0);
    street.Mount();
    ASSERT_TRUE(street.refs.player.naikMotor->d_IsNaikMotor);
    LampuMotorMalam& lamps = *street.refs.motor.lamps;
    EXPECT_FALSE(lamps.lampuDepanOn()) << "mounted by day";

    street.Seconds(1.f);  // 18:00
    ASSERT_EQ(street.clock().currentTime.Hours(), 18);
    EXPECT_TRUE(street.cityLit());
    EXPECT_TRUE(lamps.lampuDepanOn()) << "the dusk schedule lights the ride";
    // The city switches with the schedule, but the parked cars are given five more seconds before
    // all of them must glow.
    street.Seconds(5.f);
    EXPECT_EQ(street.carsGlowing(), static_cast<int>(street.refs.parkedCars.size()));

    // The clock stands at 18:05 and jumps to 06:05, past the dawn schedule. No frame runs before
    // the next two checks, so the jump itself has to put the lamps out.
    street.clock().AddHours(12);  // sleep till 06:00 (and a bit)
    EXPECT_TRUE(street.cityDark());
    EXPECT_FALSE(lamps.lampuDepanOn());
    street.Seconds(5.f);
    EXPECT_EQ(street.carsGlowing(), 0);
}

TEST(KotaWorld, a_game_resumed_at_night_starts_with_the_lamps_lit_and_a_dark_sky) {
    // Day 2 at 23:00 lies after dusk, so 18:00 is never crossed here and the lamps must come on
    // from the starting time alone.
    StreetAt street("2.23:00:00");
    street.Frames(1);
    EXPECT_TRUE(street.cityLit());
    StreetAt noon("2.12:00:00");
    noon.Frames(1);
    EXPECT_TRUE(noon.cityDark());
    const Color nightSun = street.refs.sun->color, noonSun = noon.refs.sun->color;
    EXPECT_LT(nightSun.r + nightSun.g + nightSun.b, 0.5f * (noonSun.r + noonSun.g + noonSun.b));
}

}  // namespace
}  // namespace narik
