/*
 * Turns world points into viewport and screen points, and screen points back into world rays,
 * through the view and projection matrices. Both directions take their size from the target
 * texture or the screen, so they agree with each other. Cameras join the render world's list while
 * enabled, and main searches that list.
 */
#include "platform/render/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/render/Screen.h"

namespace narik {

int Camera::pixelWidth() const {
    if (targetTexture) return targetTexture->width();
    const Screen* screen = engine().service<Screen>();
    return screen ? screen->width : Screen{}.width;
}

int Camera::pixelHeight() const {
    if (targetTexture) return targetTexture->height();
    const Screen* screen = engine().service<Screen>();
    return screen ? screen->height : Screen{}.height;
}

// A height of zero gives 1, which avoids a division by zero.
float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}

// The far plane is kept at least 0.001 beyond the near one, so the depth range can't collapse to
// nothing.
Mat4 Camera::ProjectionFor(float aspect) const {
    float n = nearClipPlane, f = farClipPlane > nearClipPlane + 1e-3f ? farClipPlane : nearClipPlane + 1e-3f;
    if (orthographic) return Mat4::Orthographic(orthographicSize, aspect, n, f);
    return Mat4::Perspective(fieldOfView, aspect, n, f);
}

Mat4 Camera::worldToCameraMatrix() const {
    return Mat4::View(transform().position(), transform().rotation());
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 view = worldToCameraMatrix().MultiplyPoint(world);
    Vec4 clip = projectionMatrix() * Vec4{view, 1.f};
    // Keeps the divide finite when w is about zero. Below, -1..1 becomes 0..1, so 0 lands at 0.5,
    // while z comes from view space, not from the projected depth.
    float w = std::fabs(clip.w) > 1e-9f ? clip.w : 1e-9f;
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

ViewRay Camera::ViewportPointToRay(Vec2 viewport) const {
    Mat4 inverse = (projectionMatrix() * worldToCameraMatrix()).Inverse();
    float x = viewport.x * 2.f - 1.f, y = viewport.y * 2.f - 1.f;
    Vec3 nearPoint = inverse.MultiplyPoint({x, y, -1.f});
    Vec3 farPoint = inverse.MultiplyPoint({x, y, 1.f});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

ViewRay Camera::ScreenPointToRay(Vec2 screen) const {
    return ViewportPointToRay(
        {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight())});
}

Camera* Camera::main(Engine& engine) {
    RenderWorld* world = RenderWorld::Find(engine);
    if (!world) return nullptr;
    Camera* fallback = nullptr;
    // A tagged camera wins even if it draws into a texture; the fallback must draw to the screen.
    for (Camera* c : world->cameras.items()) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!fallback && !c->targetTexture) fallback = c;
    }
    return fallback;
}

void Camera::OnEnable() { RenderWorld::Of(engine()).cameras.Add(this); }

void Camera::OnDisable() {
    if (RenderWorld* w = RenderWorld::Find(engine())) w->cameras.Remove(this);
}

}  // namespace narik
