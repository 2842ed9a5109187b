#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vec.h"
#include "platform/render/RenderWorld.h"

namespace narik {

// Rain around the main camera, shown by activating its object: falling streaks (as many as the
// intensity asks), a darker sun and sky light, thicker air, and streets that turn wet and shiny
// over a few seconds and dry again when it stops.
class RainEffect : public Component {
  public:
    // 0..1; values outside are clamped where used.
    float intensity = 0.f;
    int maxStreaks = 2500;
    float radius = 22.f;        // metres around the camera
    float fallSpeed = 14.f;     // metres per second
    float streakLength = 0.7f;  // metres
    Color streakColor{0.75f, 0.8f, 0.9f, 0.35f};
    // Share of the sun's light taken away at full intensity.
    float lightDimming = 0.5f;
    // Seconds for the street to get fully wet.
    float wettingTime = 4.f;

    float clampedIntensity() const { return intensity < 0.f ? 0.f : (intensity > 1.f ? 1.f : intensity); }
    // How wet the street looks, following the intensity.
    float wetness() const { return wetness_; }
    int streakCount() const { return static_cast<int>(static_cast<float>(maxStreaks) * clampedIntensity()); }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderWorld;
    RenderSlot renderSlot_;
    float wetness_ = 0.f;
};

}  // namespace narik
