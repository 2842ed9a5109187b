#include "world/WorldLight.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "world/WorldTime.h"

namespace narik {

namespace {

// The sun is up from a little before 06:00 to well after 18:00, so dusk still has its low orange
// light; outside that a moon shines from high up.
constexpr float kSunrise = 0.245f;      // 05:53
constexpr float kSunset = 0.785f;       // 18:50
constexpr float kNoonElevation = 52.f;  // high, but the streets keep some shape in their shading
constexpr float kLowestElevation = 6.f;
constexpr float kMoonElevation = 50.f;
constexpr float kMoonYaw = 20.f;
// The way the light travels at noon, and how far either side of it it swings by dawn and dusk.
constexpr float kNoonYaw = 35.f;
constexpr float kHalfSwing = 80.f;

}  // namespace

float WorldLight::PercentOfDay(TimeSpan t) {
    const float minutes = static_cast<float>(t.TotalMinutes());
    const float ofDay = std::fmod(minutes, static_cast<float>(WorldTime::kMinutesPerDay));
    return (ofDay < 0.f ? ofDay + WorldTime::kMinutesPerDay : ofDay) / WorldTime::kMinutesPerDay;
}

bool WorldLight::SunIsUp(float p) { return p >= kSunrise && p <= kSunset; }

Quat WorldLight::SunRotation(float p) {
    if (!SunIsUp(p)) return Quat::Euler(kMoonElevation, kMoonYaw, 0.f);
    const float arc = (p - kSunrise) / (kSunset - kSunrise);
    // Rises quickly off the horizon, so mornings are low and golden without the streets drowning in
    // shadow for hours.
    const float height = std::pow(std::sin(arc * math::kPi), 0.7f);
    const float elevation = std::max(kLowestElevation, kNoonElevation * height);
    return Quat::Euler(elevation, kNoonYaw + kHalfSwing * (1.f - 2.f * arc), 0.f);
}

void WorldLight::Awake() {
    if (auto* settings = engine().service<RenderSettings>()) skyboxMaterial = settings->skybox;
}

void WorldLight::Start() {
    subscription_.Subscribe(worldTime,
                            [this](WorldTime& sender, TimeSpan t) { OnWorldTimeChanged(sender, t); });
}

void WorldLight::OnDisable() {
    if (skyboxMaterial) skyboxMaterial->SetColor("_Tint", kDisabledTint);
}

void WorldLight::OnDestroy() { subscription_.Reset(); }

void WorldLight::OnWorldTimeChanged(WorldTime&, TimeSpan t) {
    const float p = PercentOfDay(t);
    if (sunLight) {
        sunLight->color = gradient.Evaluate(p);
        if (moveSun) {
            sunLight->transform().SetRotation(SunRotation(p));
            // The moon's light shapes the street but throws no shadows: a dark night has none worth
            // the cost of drawing them, and the lamps carry the night.
            sunLight->shadows = SunIsUp(p);
        }
    }
    const Color sky = skyboxGradient.Evaluate(p);
    if (skyboxMaterial) skyboxMaterial->SetColor("_Tint", sky);
    if (windowMaterial) windowMaterial->SetColor("_Color", Color{sky.r * 2.f, sky.g * 2.f, sky.b * 2.f, 1.f});
    if (auto* settings = engine().service<RenderSettings>())
        settings->ambientIntensity = ambientIntensityGradient.Evaluate(p).g;
}

}  // namespace narik
