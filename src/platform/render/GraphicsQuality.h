#pragma once

namespace narik {

class Camera;
struct RenderSettings;

// The player's picture setting: how far the street is drawn before its haze closes, and the sun's
// shadows. Stored as its number; medium keeps a cheap machine (a software renderer on four
// threads) at 60 frames a second.
enum class GraphicsQuality { Low = 0, Medium = 1, High = 2 };

struct GraphicsProfile {
    float viewDistance = 0.f;  // the main camera's far plane; the haze is complete there
    float fogStart = 0.f;      // where the haze begins
    bool shadows = false;
    float shadowDistance = 0.f;
    int shadowMapSize = 0;
    float detailDistance = 0.f;  // how far people are drawn
};

GraphicsProfile ProfileOf(GraphicsQuality quality);
// A stored number back to a setting: anything unknown reads as the default.
GraphicsQuality GraphicsQualityFromStored(int stored);
inline constexpr GraphicsQuality kDefaultGraphicsQuality = GraphicsQuality::Medium;

// Puts a profile into the scene's render settings and its main camera (either may be absent).
void ApplyGraphicsProfile(const GraphicsProfile& profile, RenderSettings* settings, Camera* mainCamera);

}  // namespace narik
