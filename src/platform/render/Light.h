#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vec.h"
#include "platform/render/RenderWorld.h"

namespace narik {

enum class LightType { Directional, Point, Spot };

// A light: the sun (directional, shining along the object's forward) or a local lamp (point or
// spot, with a range). Switched on and off with SetEnabled. Only the kMaxLocalLights local lights
// nearest to the main camera light a frame; the rest are left out.
class Light : public Component {
  public:
    static constexpr int kMaxLocalLights = 8;

    Light() = default;
    explicit Light(LightType type, Color color = Color::White(), float intensity = 1.f)
        : type(type), color(color), intensity(intensity) {}

    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.f;
    float range = 10.f;
    // Full cone angle in degrees (spot lights).
    float spotAngle = 45.f;
    // Whether the sun casts shadows (directional lights; local lights never do).
    bool shadows = true;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderWorld;
    RenderSlot renderSlot_;
};

}  // namespace narik
