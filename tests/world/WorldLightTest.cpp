/*
 * Checks how the time of day drives the sun's colour, direction and shadows, the sky's tint and
 * the ambient intensity. LightRig wires a WorldLight to the rig's clock, a directional light and
 * the street's gradients. The clock announces a minute, the light turns it into a fraction of the
 * day from 0 up to 1, and the gradients are evaluated there. Tests compare the scene's values with
 * the same gradients read directly, so most hold whatever colours the street uses; the last test
 * pins down the colours themselves.
 */
#include <gtest/gtest.h>

#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "scenes/data/DaylightGradients.h"
#include "world/WorldClockRig.h"
#include "world/WorldLight.h"

namespace narik {
namespace {

using test::Clock;
using test::WorldClockRig;

// The clock with the sun, the sky and the street's three gradients.
struct LightRig : WorldClockRig {
    // The engine is a member of the base, so it exists by the time this initializer runs, and the
    // settings are in place before a WorldLight is created.
    RenderSettings& settings = engine.services().Provide(std::make_unique<RenderSettings>());
    Light* sun = nullptr;
    WorldLight* light = nullptr;

    // Runs no frame itself: the clock starts with the next one, so a test can still swap a
    // gradient after this call. The saved time is one minute before the wanted one, since the
    // first frame adds that minute.
    WorldLight& Daylight(const char* saved) {
        Saved(saved);
        settings.skybox = Material::Create("Langit", Color::White(), ShaderKind::Sky);
        WorldTime& clock = Build();
        sun = &engine.CreateObject("Matahari").AddComponent<Light>(LightType::Directional);
        light = &engine.CreateObject("Cahaya").AddComponent<WorldLight>();
        scenes::DaylightGradients day = scenes::StreetDaylight();
        light->sunLight = sun;
        light->worldTime = &clock;
        light->gradient = day.sun;
        light->skyboxGradient = day.sky;
        light->ambientIntensityGradient = day.ambient;
        return *light;
    }
};

// Compares within a small tolerance because the colours come from float interpolation; alpha is
// ignored.
bool SameColour(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f;
}
// The weights add up to 1, so pure white gives 1 and the results can be read as shares of white.
float Luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// The last minute of the day is 1439/1440, just short of 1, and the next midnight is 0 again
// rather than 1.
TEST(WorldLight, the_fraction_of_the_day_ignores_the_day_count) {
    struct Case {
        const char* time;
        float percent;
    } cases[] = {{"00:00:00", 0.f},           {"06:00:00", 0.25f},  {"12:00:00", 0.5f},
                 {"18:00:00", 0.75f},         {"3.00:00:00", 0.f},  {"2.18:00:00", 0.75f},
                 {"23:59:00", 1439.f / 1440}, {"9.06:00:00", 0.25f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(WorldLight::PercentOfDay(Clock(c.time)), c.percent) << c.time;
}

TEST(WorldLight, sun_sky_and_ambient_follow_their_gradients_each_minute) {
    LightRig rig;
    rig.Daylight("11:59:00");
    rig.Frames(1);  // 12:00
    const Color noonSun = rig.light->gradient.Evaluate(0.5f);
    EXPECT_TRUE(SameColour(rig.sun->color, noonSun));
    EXPECT_TRUE(SameColour(rig.settings.skybox->GetColor("_Tint"), rig.light->skyboxGradient.Evaluate(0.5f)));
    EXPECT_FLOAT_EQ(rig.settings.ambientIntensity, rig.light->ambientIntensityGradient.Evaluate(0.5f).g);

    // Midnight of any day is the colour at 0.
    rig.clock->currentTime = Clock("4.23:59:00");
    // Writing `currentTime` announces nothing, so the light needs this minute to catch up: 4.23:59
    // becomes 5.00:00, which is fraction 0.
    rig.Minutes(1);
    EXPECT_TRUE(SameColour(rig.sun->color, rig.light->gradient.Evaluate(0.f)));
}

TEST(WorldLight, the_ambient_intensity_is_read_from_the_green_channel) {
    LightRig rig;
    rig.Daylight("11:59:00");
    // The three channels differ, so reading red or blue would give 0.1 or 0.3 and fail. With a
    // single key the time of day does not matter.
    rig.light->ambientIntensityGradient = Gradient({{0.f, Color{0.1f, 0.7f, 0.3f}}});
    rig.Frames(1);
    EXPECT_FLOAT_EQ(rig.settings.ambientIntensity, 0.7f);
}

TEST(WorldLight, after_an_eight_hour_sleep_the_light_shows_the_new_time_at_once) {
    LightRig rig;
    rig.Daylight("22:59:00");
    rig.Frames(1);  // 23:00
    // No frame runs between the jump and the checks: the light has to follow within this call.
    // 07:00 is 420 of 1440 minutes, about 0.29.
    rig.clock->AddHours(8);
    const float at0700 = WorldLight::PercentOfDay(Clock("07:00:00"));
    EXPECT_TRUE(SameColour(rig.sun->color, rig.light->gradient.Evaluate(at0700)));
    EXPECT_TRUE(
        SameColour(rig.settings.skybox->GetColor("_Tint"), rig.light->skyboxGradient.Evaluate(at0700)));
}

TEST(WorldLight, switched_off_the_sky_goes_back_to_a_plain_grey_tint) {
    LightRig rig;
    rig.Daylight("17:59:00");
    rig.Frames(1);
    // The tint must be reset by the switch itself, as no further frame runs before the check.
    rig.light->SetEnabled(false);
    EXPECT_TRUE(SameColour(rig.settings.skybox->GetColor("_Tint"), Color{0.65f, 0.65f, 0.65f}));
}

TEST(WorldLight, the_sun_rises_in_the_morning_stands_high_at_noon_and_gives_way_to_the_moon) {
    // Forward is the way the light shines, so its negated y tells how high the source stands: 1 is
    // straight overhead, 0 the horizon, below 0 underneath it.
    auto height = [](float p) { return (WorldLight::SunRotation(p) * Vec3::Forward()).y * -1.f; };
    const float morning = height(WorldLight::PercentOfDay(Clock("07:00:00")));
    const float noon = height(0.5f);
    const float dusk = height(WorldLight::PercentOfDay(Clock("18:30:00")));
    EXPECT_GT(morning, 0.1f) << "the light comes from above the horizon";
    EXPECT_GT(noon, morning);
    EXPECT_GT(morning, dusk);
    EXPECT_GT(dusk, 0.f);
    EXPECT_GT(height(0.f), 0.5f) << "the moon stands high at midnight";
    // Morning and evening light come from opposite sides.
    const Vec3 am = WorldLight::SunRotation(0.3f) * Vec3::Forward(),
               pm = WorldLight::SunRotation(0.7f) * Vec3::Forward();
    // A negative dot product of the horizontal parts means the two directions are more than 90
    // degrees apart. 0.3 is 07:12 and 0.7 is 16:48.
    EXPECT_LT(am.x * pm.x + am.z * pm.z, 0.f);
}

TEST(WorldLight, the_sun_casts_shadows_by_day_and_the_moon_none_at_night) {
    LightRig rig;
    rig.Daylight("11:59:00");
    rig.Frames(1);
    EXPECT_TRUE(rig.sun->shadows);
    rig.clock->SetTime(23, 0);
    EXPECT_FALSE(rig.sun->shadows);
    // From 23:00 this runs on through midnight to 07:00 of the next day, and the shadows must be
    // back when the call returns.
    rig.clock->SetTime(7, 0);
    EXPECT_TRUE(rig.sun->shadows);
}

// The street's own gradients keep the look: golden mornings, a white noon, an orange dusk and a
// blue night that is dark but still lit enough to ride.
TEST(StreetDaylight, mornings_are_golden_noon_white_dusk_orange_and_night_blue) {
    const scenes::DaylightGradients day = scenes::StreetDaylight();
    auto at = [](const char* t) { return WorldLight::PercentOfDay(Clock(t)); };
    // Red minus blue measures how warm a colour is: large for gold and orange, near zero for
    // white.
    const Color morning = day.sun.Evaluate(at("07:00:00"));
    const Color noon = day.sun.Evaluate(at("12:00:00"));
    const Color dusk = day.sun.Evaluate(at("18:00:00"));
    const Color night = day.sun.Evaluate(at("23:00:00"));
    EXPECT_GT(morning.r - morning.b, 0.25f) << "golden";
    EXPECT_LT(noon.r - noon.b, 0.1f) << "white";
    EXPECT_GT(Luminance(noon), 0.9f);
    EXPECT_GT(dusk.r - dusk.b, 0.6f) << "orange";
    EXPECT_GT(night.b, night.r) << "blue";
    EXPECT_LT(Luminance(night), 0.35f * Luminance(noon)) << "night is dark";
    EXPECT_GT(Luminance(night), 0.1f) << "but a rider still sees the street";
    const Color nightSky = day.sky.Evaluate(at("23:00:00"));
    EXPECT_GT(nightSky.b, 2.f * nightSky.r);
    // Green is the channel WorldLight takes the ambient intensity from, so this is the floor for
    // the night's ambient light.
    EXPECT_GE(day.ambient.Evaluate(at("23:00:00")).g, 0.6f);
    // One day flows into the next without a jump at midnight.
    EXPECT_TRUE(SameColour(day.sun.Evaluate(0.f), day.sun.Evaluate(1.f)));
    // The fraction falls from 1439/1440 to 0 at midnight, so keys that differ at the two ends
    // would show as a sudden change of colour.
    EXPECT_TRUE(SameColour(day.sky.Evaluate(0.f), day.sky.Evaluate(1.f)));
}

}  // namespace
}  // namespace narik
