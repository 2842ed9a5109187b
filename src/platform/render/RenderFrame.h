#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"

namespace narik {

// One drawn copy of a mesh: where it is and the colour its vertex colours are multiplied by, so
// things of one shape in many colours (the limbs of a crowd) share one mesh and one draw.
struct InstanceData {
    Mat4 model;
    Color color = Color::White();
};
static_assert(sizeof(InstanceData) == 20 * sizeof(float));

// One draw: a sub-mesh with a material, once per instance (FrameData::instances).
struct DrawItem {
    const Mesh* mesh = nullptr;
    SubMesh range;
    const Material* material = nullptr;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 1;
    float distance = 0.f;  // from the camera, for blending order
    bool colored = false;  // some instance has a colour other than white
    // Some instance lies where the sun's shadow map reaches: only those pay for its look-up.
    bool inShadowMap = false;
};

struct LocalLightData {
    LightType type = LightType::Point;
    Vec3 position;
    Vec3 direction;  // spot: where it shines
    float range = 10.f;
    float cosOuter = -1.f;
    float cosInner = -1.f;
    Color color;  // multiplied by intensity
};

// The light of the frame, the same for every view.
struct LightingData {
    Vec3 sunDirection{0.f, 1.f, 0.f};  // toward the sun
    Color sunColor = Color::Black();   // multiplied by intensity and the rain's dimming
    bool sunShadows = true;            // the sun casts shadows (a night's moon does not)
    Color ambientSky;
    Color ambientGround;
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor;
    float fogStart = 0.f, fogEnd = 1.f, fogDensity = 0.f;
    std::vector<LocalLightData> localLights;
    float wetness = 0.f;
    // Tinted sky colours for the dome and wet reflections.
    Color skyColor, horizonColor, groundColor;
    bool hasSky = false;
    float time = 0.f;
};

struct LineVertex {
    Vec3 position;
    Color color;
};

struct ViewData {
    Mat4 view;
    Mat4 projection;
    Mat4 viewProjection;
    Vec3 cameraPosition;
    bool orthographic = false;
    // 0 draws to the screen; otherwise the render target's texture id.
    std::uint32_t target = 0;
    int width = 0, height = 0;
    // Targets are drawn upside down so their texture reads top row first, like uploaded images.
    bool flipY = false;
    CameraClear clear = CameraClear::Skybox;
    Color background;
    bool drawSky = false;
    bool receiveShadows = false;
    // A view into a texture (the map): sun and ambient only, no lamps, rain or haze.
    bool plain = false;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    // Triangles, three vertices each: lines and rain streaks, alpha-blended after the scene.
    std::vector<LineVertex> lineTriangles;
};

struct ShadowData {
    bool enabled = false;
    Mat4 viewProjection;
    float strength = 0.75f;
    int mapSize = 2048;
    std::vector<DrawItem> casters;
};

struct FrameData {
    std::vector<InstanceData> instances;
    LightingData lighting;
    ShadowData shadow;
    std::vector<ViewData> views;
    void Clear() {
        instances.clear();
        lighting.localLights.clear();
        shadow.casters.clear();
        shadow.enabled = false;
        views.clear();
    }
};

}  // namespace narik
