#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/render/RainEffect.h"
#include "world/WorldClockRig.h"
#include "world/WorldWeather.h"

namespace narik {
namespace {

using test::WorldClockRig;

// The clock, the weather, the rain effect (inactive, as the scene builds it) and its sound.
struct WeatherRig : WorldClockRig {
    WorldWeather* weather = nullptr;
    RainEffect* rain = nullptr;
    AudioSource* sound = nullptr;

    WorldWeather& Weather(const char* saved, int minDuration, int maxDuration) {
        Saved(saved);
        WorldTime& clock = Build();
        GameObject& rainObject = engine.CreateObject("Hujan");
        rain = &rainObject.AddComponent<RainEffect>();
        sound = &rainObject.AddComponent<AudioSource>();
        sound->playOnAwake = false;
        sound->loop = true;
        rainObject.SetActive(false);
        weather = &engine.CreateObject("Cuaca").AddComponent<WorldWeather>();
        weather->worldTime = &clock;
        weather->rainManager = rain;
        weather->suaraHujan = sound;
        weather->minDuration = minDuration;
        weather->maxDuration = maxDuration;
        return *weather;
    }
    // After the weather drew its own time on the first frame: rain at hh:mm.
    void RainAt(int hour, int minute) {
        weather->hourRain = hour;
        weather->minuteRain = minute;
    }
    bool Raining() const { return rain->gameObject().activeSelf(); }
};

TEST(WorldWeather, draws_a_rain_minute_duration_and_intensity_within_their_ranges) {
    WeatherRig rig;
    rig.Weather("06:00:00", 90, 300);
    rig.Frames(1);
    bool sawHour[24] = {}, sawMinute[60] = {};
    bool sawShortest = false, sawLongest = false;
    for (int i = 0; i < 5000; ++i) {
        rig.weather->SetRainningTime();
        ASSERT_GE(rig.weather->hourRain, 0);
        ASSERT_LE(rig.weather->hourRain, 23);
        ASSERT_GE(rig.weather->minuteRain, 0);
        ASSERT_LE(rig.weather->minuteRain, 59);
        ASSERT_GE(rig.weather->durationRain(), 90);
        ASSERT_LT(rig.weather->durationRain(), 300);  // the upper bound is excluded
        ASSERT_GE(rig.weather->intensityRain, 0.3f);
        ASSERT_LE(rig.weather->intensityRain, 1.f);
        sawHour[rig.weather->hourRain] = sawMinute[rig.weather->minuteRain] = true;
        sawShortest |= rig.weather->durationRain() == 90;
        sawLongest |= rig.weather->durationRain() == 299;
    }
    for (bool seen : sawHour) EXPECT_TRUE(seen);
    for (bool seen : sawMinute) EXPECT_TRUE(seen);
    EXPECT_TRUE(sawShortest);
    EXPECT_TRUE(sawLongest);
    // Equal bounds give the shortest.
    rig.weather->maxDuration = 90;
    rig.weather->SetRainningTime();
    EXPECT_EQ(rig.weather->durationRain(), 90);
}

TEST(WorldWeather, rains_from_its_minute_for_its_seconds_then_dries_and_draws_a_new_time) {
    WeatherRig rig;
    rig.Weather("06:00:00", 120, 121);  // two minutes of game time exactly
    rig.Frames(1);                      // 06:01
    EXPECT_FALSE(rig.Raining());
    EXPECT_EQ(rig.rain->intensity, 0.f);
    rig.RainAt(6, 3);
    rig.weather->intensityRain = 0.64f;
    rig.Minutes(1);
    EXPECT_FALSE(rig.Raining());
    rig.Minutes(1);  // 06:03
    EXPECT_TRUE(rig.Raining());
    EXPECT_TRUE(rig.weather->isRaining());
    EXPECT_FLOAT_EQ(rig.rain->intensity, 0.64f);
    EXPECT_NEAR(rig.sound->volume, rig.weather->suaraHujanVolume * 0.64f, 1e-6f);
    rig.Frames(static_cast<int>(119.5f / rig.frame));
    EXPECT_TRUE(rig.Raining()) << "still within its 120 seconds";
    rig.Frames(8);
    EXPECT_FALSE(rig.Raining());
    EXPECT_FALSE(rig.weather->isRaining());
    EXPECT_EQ(rig.rain->intensity, 0.f);
    EXPECT_FALSE(rig.sound->isPlaying());
}

TEST(WorldWeather, the_rain_minute_recurring_while_it_rains_starts_no_second_rain) {
    WeatherRig rig;
    rig.Weather("06:00:00", 3000, 3001);  // longer than a whole in-game day
    rig.Frames(1);
    rig.RainAt(6, 2);
    rig.weather->intensityRain = 0.8f;
    rig.Minutes(1);
    ASSERT_TRUE(rig.Raining());
    // The drawn values of a later rain must not take over while this one falls.
    rig.weather->intensityRain = 0.35f;
    rig.Minutes(24 * 60);  // the clock passes 06:02 again
    EXPECT_FLOAT_EQ(rig.rain->intensity, 0.8f);
    rig.clock->AddHours(30);  // and a jump passes it once more
    EXPECT_FLOAT_EQ(rig.rain->intensity, 0.8f);
    EXPECT_TRUE(rig.Raining());
}

TEST(WorldWeather, a_rain_started_in_a_jump_lasts_its_seconds_after_the_jump) {
    WeatherRig rig;
    rig.Weather("22:59:00", 60, 61);
    rig.Frames(1);  // 23:00
    rig.RainAt(2, 15);
    rig.clock->AddHours(8);  // slept through 02:15
    EXPECT_TRUE(rig.Raining());
    rig.Frames(static_cast<int>(59.f / rig.frame));
    EXPECT_TRUE(rig.Raining());
    rig.Frames(16);
    EXPECT_FALSE(rig.Raining());
}

TEST(WorldWeather, a_new_rain_minute_later_the_same_day_rains_again) {
    WeatherRig rig;
    rig.Weather("06:00:00", 60, 61);
    rig.Frames(1);
    rig.RainAt(6, 2);
    rig.Minutes(1);
    ASSERT_TRUE(rig.Raining());
    rig.Minutes(61);  // 07:03: a minute of the clock is a second, so the rain's minute is over
    ASSERT_FALSE(rig.Raining());
    rig.RainAt(7, 30);  // as if the new draw had fallen later this morning
    rig.Minutes(26);
    EXPECT_FALSE(rig.Raining());
    rig.Minutes(1);
    EXPECT_TRUE(rig.Raining());
}

}  // namespace
}  // namespace narik
