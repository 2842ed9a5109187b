/*
 * Builds the shell's widgets from four basic helpers: Place and Stretch create positioned objects,
 * Fill adds a coloured Image and Label adds a text child. Cards, dimmers, buttons, toggle rows and
 * sliders combine these and then add the interactive component. Each function returns a reference
 * to the part a caller goes on to adjust or bind. Decorative texts and bars refuse raycasts so
 * that touches land on the control behind them.
 */
#include "scenes/menu/ShellWidgets.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace narik::shell_ui {

// `pos` is the offset from the anchor point: with anchor {0.5, 1}, a y of -28 lies 28 units below
// the parent's top edge.
RectTransform& Place(Engine& e, const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 pos,
                     Vec2 size) {
    RectTransform& rt = RectTransform::Create(e, name, &parent);
    rt.AnchorAt(anchor, pos, size);
    return rt;
}

RectTransform& Stretch(Engine& e, const std::string& name, RectTransform& parent, float inset) {
    RectTransform& rt = RectTransform::Create(e, name, &parent);
    rt.Stretch(inset, inset, inset, inset);
    return rt;
}

// Adds a new Image on every call, so call it once per object. The returned Image lets callers
// change shadow or raycast settings afterwards.
Image& Fill(RectTransform& rt, Color color, float radius, bool shadow) {
    Image& img = rt.gameObject().AddComponent<Image>();
    img.color = color;
    img.cornerRadius = radius;
    img.shadow.enabled = shadow;
    return img;
}

// The text gets a child object of its own, stretched over the parent, which leaves the parent free
// to carry an Image and a Button.
Text& Label(Engine& e, RectTransform& parent, const std::string& text, float size, Color color,
            TextAnchor align, FontStyle style) {
    RectTransform& rt = RectTransform::Create(e, "Text", &parent);
    rt.Stretch();
    Text& t = rt.gameObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.alignment = align;
    t.fontStyle = style;
    t.raycastTarget = false;
    return t;
}

RectTransform& Card(Engine& e, const std::string& name, RectTransform& parent, Vec2 size,
                    const std::string& title) {
    RectTransform& card = Place(e, name, parent, {0.5f, 0.5f}, {0, 0}, size);
    Fill(card, kCard, 32, true);
    // The title row keeps 36 units free on each side and ends 28 + 64 = 92 below the card's top,
    // so content should start lower than that.
    RectTransform& head = Place(e, "Judul", card, {0.5f, 1}, {0, -28}, {size.x - 72, 64});
    Label(e, head, title, 48, kInk, TextAnchor::MiddleCenter, FontStyle::Bold);
    return card;
}

RectTransform& Dimmer(Engine& e, const std::string& name, RectTransform& parent) {
    RectTransform& rt = Stretch(e, name, parent);
    Fill(rt, kDim);
    return rt;
}

Button& MakeButton(Engine& e, RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                   Vec2 size, const std::string& caption, Color color) {
    RectTransform& rt = Place(e, name, parent, anchor, pos, size);
    // The corner radius is 30% of the shorter side: a 300 by 96 button gets 28.8.
    Fill(rt, color, std::min(size.x, size.y) * 0.3f, true).shadow.offset = {0, -4};
    Button& b = rt.gameObject().AddComponent<Button>();
    Label(e, rt, caption, 34, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold);
    return b;
}

Button& RoundIconButton(Engine& e, RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                        const char* icon, Color color) {
    RectTransform& rt = Place(e, name, parent, anchor, pos, {96, 96});
    // A radius of half the 96-unit side turns the square into a circle.
    Fill(rt, color, 48, true);
    Button& b = rt.gameObject().AddComponent<Button>();
    Label(e, rt, icon, 42, Color::White(), TextAnchor::MiddleCenter);
    return b;
}

Toggle& ToggleRow(Engine& e, RectTransform& parent, const std::string& name, Vec2 pos, float width,
                  const std::string& caption) {
    RectTransform& row = Place(e, name, parent, {0.5f, 1}, pos, {width, 88});
    Label(e, row, caption, 34, kInk);
    RectTransform& box = Place(e, "Kotak", row, {1, 0.5f}, {0, 0}, {88, 88});
    Fill(box, kAccentSoft, 22);
    // The Toggle sits on the box, not on the row, so the caption is not part of the control's own
    // object.
    Toggle& toggle = box.gameObject().AddComponent<Toggle>();
    RectTransform& mark = Stretch(e, "Centang", box);
    Text& check = mark.gameObject().AddComponent<Text>();
    check.text = kIconCheck;
    check.fontSize = 52;
    check.color = kAccent;
    check.alignment = TextAnchor::MiddleCenter;
    check.raycastTarget = false;
    toggle.SetCheckGraphic(&check);
    return toggle;
}

Slider& MakeSlider(Engine& e, RectTransform& parent, const std::string& name, Vec2 pos, float width,
                   bool interactive) {
    RectTransform& sliderRt = Place(e, name, parent, {0.5f, 1}, pos, {width, 64});
    RectTransform& track = RectTransform::Create(e, "Track", &sliderRt);
    // Anchors at both side edges with a zero width delta make the track as wide as the slider;
    // only its height of 18 is fixed.
    track.anchorMin = {0, 0.5f};
    track.anchorMax = {1, 0.5f};
    track.sizeDelta = {0, 18};
    Fill(track, kTrack, 9).raycastTarget = false;
    RectTransform& fill = RectTransform::Create(e, "Fill", &sliderRt);
    // Both anchors start at the left edge, so the fill begins with no width. The slider receives
    // it through SetFillRect.
    fill.anchorMin = {0, 0.5f};
    fill.anchorMax = {0, 0.5f};
    fill.sizeDelta = {0, 18};
    Fill(fill, kAccent, 9).raycastTarget = false;
    Slider& slider = sliderRt.gameObject().AddComponent<Slider>();
    slider.SetFillRect(&fill);
    if (interactive) {
        RectTransform& handle = Place(e, "Handle", sliderRt, {0, 0.5f}, {0, 0}, {56, 56});
        // Place put the pivot on the handle's left edge; moving it to the middle centres the
        // handle on its anchor point.
        handle.pivot = {0.5f, 0.5f};
        Fill(handle, kCard, 28, true).shadow.softness = 10;
        Fill(sliderRt, Color::Clear());  // the whole row takes the finger
        // The row now has a clear Image of its own, so the visible handle is named explicitly as
        // the target graphic.
        slider.SetTargetGraphic(handle.gameObject().GetComponent<Image>());
        slider.SetHandleRect(&handle);
    } else {
        // A display-only slider gets neither a handle nor a row Image, and its track and fill
        // already ignore raycasts.
        slider.interactable = false;
    }
    return slider;
}

}  // namespace narik::shell_ui
