#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Layers.h"
#include "platform/math/Quat.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"

namespace narik {

class Engine;

enum class CameraClear { Skybox, SolidColor, DepthOnly };

// A ray from a camera through a screen point.
struct ViewRay {
    Vec3 origin;
    Vec3 direction;  // unit length
};

// A camera looking along its object's forward. Perspective with a vertical field of view, or
// orthographic where `orthographicSize` is half the visible height in world units. Draws the
// layers in `cullingMask` (by default every layer) into the screen or into `targetTexture`. Screen
// cameras draw in order of `depth`.
// Screen points are in pixels with the origin at the bottom left, y up (as pointer positions).
class Camera : public Component {
  public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f;
    std::uint32_t cullingMask = layers::kAll;
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor = Color::Hex(0x31475e);
    float depth = 0.f;
    RenderTexturePtr targetTexture;
    // A camera drawing into a texture draws on every n-th frame only; the texture keeps its last
    // picture in between (the minimap needs no more than half the frames).
    int renderInterval = 1;

    // Width over height of what it draws into: the target texture, else the screen.
    float aspect() const;
    // Pixel size of what it draws into.
    int pixelWidth() const;
    int pixelHeight() const;

    Mat4 projectionMatrix() const { return ProjectionFor(aspect()); }
    Mat4 ProjectionFor(float aspect) const;
    Mat4 worldToCameraMatrix() const;

    // x, y in 0..1 from the bottom left; z the distance in front of the camera (negative behind).
    Vec3 WorldToViewportPoint(Vec3 world) const;
    // x, y in pixels from the bottom left; z as above.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    ViewRay ViewportPointToRay(Vec2 viewport) const;
    ViewRay ScreenPointToRay(Vec2 screen) const;

    // The camera tagged "MainCamera" (the first enabled one), else the first enabled screen camera.
    static Camera* main(Engine& engine);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderWorld;
    RenderSlot renderSlot_;
};

}  // namespace narik
