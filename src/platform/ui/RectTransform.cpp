/*
 * Turns anchors, pivot, size and the Transform's pose into rectangles and matrices. Nothing is
 * cached: rect and localToScreen climb through the parents on each call until they reach a root
 * canvas or run out of parents, so a changed field counts from the next call. The position lives
 * in the Transform, while anchors, pivot and sizeDelta are plain fields. The setters work
 * backwards from the wanted edges or size to those values.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"

namespace narik {

RectTransform& RectTransform::Create(Engine& engine, std::string name, RectTransform* parent) {
    GameObject& go = engine.CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
    if (parent) go.layer = parent->gameObject().layer;
    return go.AddComponent<RectTransform>();
}

Vec2 RectTransform::anchoredPosition() const {
    Vec3 p = transform().localPosition();
    return {p.x, p.y};
}

// Skips the write when nothing changes, which layout passes often cause, and keeps the local z.
void RectTransform::SetAnchoredPosition(Vec2 p) {
    Vec3 old = transform().localPosition();
    if (old.x == p.x && old.y == p.y) return;
    transform().SetLocalPosition({p.x, p.y, old.z});
}

// With size 100, pivot 0.5 and position 10, the offsets along that axis are -40 and 60.
Vec2 RectTransform::offsetMin() const {
    Vec2 ap = anchoredPosition();
    return {ap.x - sizeDelta.x * pivot.x, ap.y - sizeDelta.y * pivot.y};
}
Vec2 RectTransform::offsetMax() const {
    Vec2 ap = anchoredPosition();
    return {ap.x + sizeDelta.x * (1 - pivot.x), ap.y + sizeDelta.y * (1 - pivot.y)};
}
void RectTransform::SetOffsetMin(Vec2 v) {
    // The opposite corner must be read before sizeDelta changes, as it is computed from it. From
    // offsets -40 and 60, setting the minimum to -20 gives size 80 and position 20, and the
    // maximum stays 60.
    Vec2 max = offsetMax();
    sizeDelta = max - v;
    SetAnchoredPosition({v.x + sizeDelta.x * pivot.x, v.y + sizeDelta.y * pivot.y});
}
void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 min = offsetMin();
    sizeDelta = v - min;
    SetAnchoredPosition({min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y});
}

// Insets point inward, so right and top are negated. Insets of 10 left and 20 right give a
// sizeDelta.x of -30.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
}

void RectTransform::AnchorAt(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

// Solves the size formula of RectIn for sizeDelta: a width of 150 under a 200-wide parent with
// anchors 0 and 1 stores -50. Later changes of the parent or the anchors alter the width again.
void RectTransform::SetWidth(float width) {
    RectTransform* p = parentRect();
    float parentWidth = p ? p->rect().width : 0.f;
    sizeDelta.x = width - (anchorMax.x - anchorMin.x) * parentWidth;
}
void RectTransform::SetHeight(float height) {
    RectTransform* p = parentRect();
    float parentHeight = p ? p->rect().height : 0.f;
    sizeDelta.y = height - (anchorMax.y - anchorMin.y) * parentHeight;
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

// Goes on to the top instead of stopping at the first match, so nested canvases resolve to the
// outermost one.
Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
    Vec2 size{(anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x,
              (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y};
    // The pivot is the origin: a width of 200 with pivot 0.25 spans -50 to 150.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Affine2D RectTransform::LocalMatrix(const UiRect& parent) const {
    Vec2 aMin{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vec2 aMax{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    // The pivot also picks the point between the anchors from which the anchored position is
    // measured. The product below applies scale first, then rotation, then translation, so both
    // act about the pivot.
    Vec2 reference{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
    Vec3 scale = transform().localScale();
    float angle = transform().localEulerAngles().z;
    return Affine2D::Translate(reference + anchoredPosition()) * Affine2D::Rotation(angle) *
           Affine2D::Scaling({scale.x, scale.y});
}

UiRect RectTransform::rect() const {
    if (Canvas* c = GetComponent<Canvas>(); c && c->isRoot()) return c->canvasRect();
    RectTransform* p = parentRect();
    // Without a parent rectangle the anchors have nothing to stretch over, and the size is
    // sizeDelta alone.
    return RectIn(p ? p->rect() : UiRect{});
}

Affine2D RectTransform::localToScreen() const {
    if (Canvas* c = GetComponent<Canvas>(); c && c->isRoot()) return c->canvasToScreen();
    RectTransform* p = parentRect();
    if (!p) return LocalMatrix({});
    return p->localToScreen() * LocalMatrix(p->rect());
}

UiRect RectTransform::screenRect() const {
    Affine2D m = localToScreen();
    UiRect r = rect();
    // All four corners are needed, because after a rotation any of them can be the outermost.
    Vec2 corners[4] = {m.Apply(r.min()), m.Apply({r.xMax(), r.y}), m.Apply(r.max()),
                       m.Apply({r.x, r.yMax()})};
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return UiRect::MinMax(lo, hi);
}

bool RectTransform::ScreenPointToLocal(Vec2 screenPoint, Vec2& local) const {
    Affine2D m = localToScreen();
    // A zero determinant, as from a scale of 0 on one axis, has no inverse; `local` is then left
    // untouched.
    if (m.a * m.d - m.b * m.c == 0.f) return false;
    local = m.Inverse().Apply(screenPoint);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    Vec2 local;
    return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

}  // namespace narik
