#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/UiRect.h"

namespace narik {

class Engine;
class Canvas;

// The screen rectangle of a screen object, laid out inside its parent's rectangle.
//
// Units are the canvas's reference units (1920×1080 reference, y up). The anchors pick a point or
// a stretch of the parent's rectangle (0..1 on each axis); the pivot (0..1 of this rectangle) is the
// point that sits at the anchored position, and about which the object scales and turns. The
// anchored position is the object's Transform local position (x, y), so the tween system's
// MoveLocal and Scale move and scale screen objects; local scale and the rotation about z are the
// Transform's too.
class RectTransform : public Component {
  public:
    // Makes a screen object under `parent` (a canvas or another screen object).
    static RectTransform& Create(Engine& engine, std::string name, RectTransform* parent);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.f, 100.f};  // size beyond the anchors' stretch

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // Corner offsets from the anchors (bottom-left and top-right).
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Stretches over the whole parent, inset by `left, bottom, right, top`.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Anchors at one point of the parent with the pivot there too (e.g. {1, 0} bottom-right).
    void AnchorAt(Vec2 anchor, Vec2 position, Vec2 size);
    void SetWidth(float width);  // size along x with the current anchors
    void SetHeight(float height);

    // This rectangle in its own space (the pivot at the origin).
    UiRect rect() const;
    // Local (own space) to screen pixels with the origin bottom-left, y up.
    Affine2D localToScreen() const;
    // The axis-aligned bounds on screen (pixels, y up).
    UiRect screenRect() const;
    // Screen pixel (y up) to own space; false when the object has collapsed to nothing.
    bool ScreenPointToLocal(Vec2 screenPoint, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    RectTransform* parentRect() const;
    Canvas* canvas() const;  // the root canvas above (or on) this object

    // The pose inside a parent rectangle given in the parent's own space.
    Affine2D LocalMatrix(const UiRect& parentRect) const;
    UiRect RectIn(const UiRect& parentRect) const;
};

}  // namespace narik
