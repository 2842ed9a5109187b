#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/UiRect.h"

namespace narik {

class RectTransform;

// The root of a screen layout (on an object with a RectTransform). Its rectangle covers the screen in
// reference units: the canvas is scaled so that the reference resolution fits, blending between matching the
// screen's width (0) and its height (1) on a logarithmic scale, so a phone of any aspect shows the same
// layout.
class Canvas : public Component {
  public:
    Vec2 referenceResolution{1920.f, 1080.f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;  // canvases with a higher order are drawn later, on top

    // Adds a canvas (and its RectTransform) on a new root object.
    static Canvas& Create(Engine& engine, std::string name);

    bool isRoot() const;
    // Drawable pixels: the renderer's Screen, else the input service's size, else 1920×1080.
    Vec2 screenSize() const;
    float scaleFactor() const;
    Vec2 size() const;  // reference units covering the screen
    UiRect canvasRect() const;
    Affine2D canvasToScreen() const;
};

}  // namespace narik
