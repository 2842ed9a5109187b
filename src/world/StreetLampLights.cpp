/*
 * Builds up to lightCount point lights once, switches them together and, while they are on, moves
 * them every refreshInterval of unscaled time to the lamp positions nearest the target or main
 * camera.
 */
#include "world/StreetLampLights.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace narik {

void StreetLampLights::Start() { EnsureLights(); }

void StreetLampLights::EnsureLights() {
    // SetLightsOn may come before Start; whichever runs first builds the lights, and the other
    // finds them there.
    if (!lights_.empty()) return;
    const int count = std::min<int>(lightCount, static_cast<int>(lampPositions.size()));
    for (int i = 0; i < count; ++i) {
        GameObject& o = engine().CreateObject("LampuJalanCahaya", &transform());
        auto& light = o.AddComponent<Light>(LightType::Point, color, intensity);
        light.range = range;
        light.SetEnabled(on_);
        lights_.push_back(&light);
    }
    sinceRefresh_ = 1e9f;
}

void StreetLampLights::SetLightsOn(bool on) {
    on_ = on;
    EnsureLights();
    for (Light* l : lights_) l->SetEnabled(on);
    // Far above the default half second, so the next Update places the lights at once instead of
    // waiting out the interval.
    sinceRefresh_ = 1e9f;
}

void StreetLampLights::Update() {
    if (!on_ || lights_.empty()) return;
    sinceRefresh_ += time().unscaledDeltaTime;
    if (sinceRefresh_ < refreshInterval) return;
    sinceRefresh_ = 0.f;
    Transform* around = target;
    if (!around)
        if (Camera* cam = Camera::main(engine())) around = &cam->transform();
    if (around) PlaceNearest(around->position());
}

void StreetLampLights::PlaceNearest(Vec3 around) {
    const std::size_t n = std::min(lights_.size(), lampPositions.size());
    // Sorted in a copy, so lampPositions keeps its order; with 12 lights only the 12 nearest are
    // brought to the front.
    std::vector<Vec3> nearest = lampPositions;
    std::partial_sort(
        nearest.begin(), nearest.begin() + static_cast<std::ptrdiff_t>(n), nearest.end(),
        [around](Vec3 a, Vec3 b) { return (a - around).SqrLength() < (b - around).SqrLength(); });
    for (std::size_t i = 0; i < n; ++i) lights_[i]->transform().SetPosition(nearest[i]);
}

}  // namespace narik
