/*
 * Turns the screen's pixel size into a scaled, centred layout space. The scale comes from
 * comparing screenSize with the reference resolution, and size, canvasRect and canvasToScreen are
 * all worked out from those two on each call, so a resize needs no notification.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace narik {

Canvas& Canvas::Create(Engine& engine, std::string name) {
    GameObject& go = engine.CreateObject(std::move(name));
    go.AddComponent<RectTransform>();
    return go.AddComponent<Canvas>();
}

bool Canvas::isRoot() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Vec2 Canvas::screenSize() const {
    // A Screen whose size is still zero is passed over, since scaleFactor takes logarithms of it.
    if (Screen* screen = engine().service<Screen>(); screen && screen->width > 0 && screen->height > 0)
        return {static_cast<float>(screen->width), static_cast<float>(screen->height)};
    if (Input* input = engine().service<Input>())
        return {static_cast<float>(input->screenWidth()), static_cast<float>(input->screenHeight())};
    return {1920.f, 1080.f};
}

float Canvas::scaleFactor() const {
    Vec2 screen = screenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.f;
    // Logs make doubling and halving cancel out. With a 3840×1080 screen, a 1920×1080 reference
    // and match 0.5, the logs are 1 and 0, the scale is 2^0.5 ≈ 1.41 and size is about 2715×764.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    float blended = math::LerpUnclamped(logWidth, logHeight, math::Clamp01(matchWidthOrHeight));
    return std::exp2(blended);
}

Vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

UiRect Canvas::canvasRect() const {
    Vec2 s = size();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

Affine2D Canvas::canvasToScreen() const {
    Vec2 screen = screenSize();
    float k = scaleFactor();
    return Affine2D::Translate(screen * 0.5f) * Affine2D::Scaling({k, k});
}

}  // namespace narik
