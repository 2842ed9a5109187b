#pragma once

#include "platform/engine/Ref.h"
#include "platform/math/Vec.h"
#include "platform/render/Material.h"

namespace narik {

class Light;

enum class AmbientMode {
    Skybox,    // sky and ground colours of the sky material, tinted by its "_Tint"
    Trilight,  // ambientSkyColor above, ambientGroundColor below
};

enum class FogMode { Linear, Exponential };

// The scene's lighting environment (a service: engine.service<RenderSettings>()). Scene builders
// set every field; the world's light component changes the ambient intensity and the sky tint.
struct RenderSettings {
    float ambientIntensity = 1.f;
    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientSkyColor = Color::Hex(0x9fb8d0);
    Color ambientGroundColor = Color::Hex(0x6b5e4e);

    bool fog = true;
    FogMode fogMode = FogMode::Linear;
    // Taken from the sky's horizon (tinted) when set, so the far city melts into the sky.
    bool fogColorFromSky = true;
    Color fogColor = Color::Hex(0xbfd4e0);
    float fogStartDistance = 120.f;
    float fogEndDistance = 600.f;
    float fogDensity = 0.004f;

    MaterialPtr skybox;
    // The sun; when unset the brightest enabled directional light is used.
    Ref<Light> sun;

    // Sun shadows around the main camera.
    bool shadows = true;
    float shadowDistance = 70.f;
    float shadowStrength = 0.75f;
    int shadowMapSize = 2048;  // texels along each side of the sun's shadow map

    // Things whose bounding sphere's radius spans fewer pixels of the view than this are not
    // drawn; small shadow casters stop casting sooner than they stop being seen.
    float smallestPixels = 1.f;
    float smallestShadowCasterPixels = 6.f;
    // Renderers marked `detail` (people) are drawn to this distance from the camera and cast
    // shadows to the second.
    float detailDistance = 70.f;
    float detailShadowDistance = 25.f;
};

}  // namespace narik
