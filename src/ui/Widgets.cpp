/*
 * Builds the screens' pieces out of a few small steps: a node is created under a parent, anchored
 * or stretched, and then given an Image, a Text or a control. The larger builders for cards,
 * buttons, toggles and sliders chain these steps and return the part a caller goes on to set up.
 * Nothing is remembered between calls; the new objects live in the hierarchy under the parent
 * passed in.
 */
#include "ui/Widgets.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace narik::ui {

RectTransform& Node(Engine& e, const std::string& name, RectTransform& parent) {
    return RectTransform::Create(e, name, &parent);
}

RectTransform& Place(Engine& e, const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 pos,
                     Vec2 size) {
    RectTransform& rt = Node(e, name, parent);
    rt.AnchorAt(anchor, pos, size);
    return rt;
}

RectTransform& Stretch(Engine& e, const std::string& name, RectTransform& parent, float inset) {
    return Stretch(e, name, parent, inset, inset, inset, inset);
}

RectTransform& Stretch(Engine& e, const std::string& name, RectTransform& parent, float left, float bottom,
                       float right, float top) {
    RectTransform& rt = Node(e, name, parent);
    rt.Stretch(left, bottom, right, top);
    return rt;
}

// Hangs a strip from the parent's top edge, `top` units down, as wide as the parent less `inset`
// on both sides. The anchors already span the full width, so sizeDelta.x is a difference from it:
// an inset of 16 gives -32.
RectTransform& Row(Engine& e, const std::string& name, RectTransform& parent, float top, float height,
                   float inset) {
    RectTransform& rt = Node(e, name, parent);
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {-2 * inset, height};
    rt.SetAnchoredPosition({0, -top});
    return rt;
}

Image& Fill(RectTransform& rt, Color color, float radius, bool shadow) {
    Image& img = rt.gameObject().AddComponent<Image>();
    img.color = color;
    img.cornerRadius = radius;
    img.shadow.enabled = shadow;
    return img;
}

// Draws the rim as a full circle and lays a darker disc 6 units inside it. The disc's radius
// shrinks by the same 6, so a diameter of 100 gives radii of 50 and 44 and both stay round. The
// disc ignores touches, which leaves them to the rim, whose Image is returned.
Image& ControlDisc(Engine& e, const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 pos,
                   float diameter) {
    constexpr float kRimWidth = 6.f;
    RectTransform& rim = Place(e, name, parent, anchor, pos, {diameter, diameter});
    Image& rimImage = Fill(rim, kControlRim, diameter * 0.5f);
    RectTransform& disc = Stretch(e, "Disc", rim, kRimWidth);
    Fill(disc, kControlDisc, diameter * 0.5f - kRimWidth).raycastTarget = false;
    return rimImage;
}

Text& TextOn(RectTransform& rt, const std::string& text, float size, Color color, TextAnchor align,
             FontStyle style) {
    Text& t = rt.gameObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.alignment = align;
    t.fontStyle = style;
    // Text lies over the faces of buttons and would otherwise take the touch meant for them.
    t.raycastTarget = false;
    return t;
}

Text& Label(Engine& e, RectTransform& parent, const std::string& text, float size, Color color,
            TextAnchor align, FontStyle style, const std::string& name) {
    return TextOn(Stretch(e, name, parent), text, size, color, align, style);
}

Text& LabelAt(Engine& e, const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 pos, Vec2 size,
              const std::string& text, float fontSize, Color color, TextAnchor align, FontStyle style) {
    // Makes two nodes: the placed one carries `name`, and the text sits on a child stretched over
    // it.
    return Label(e, Place(e, name, parent, anchor, pos, size), text, fontSize, color, align, style);
}

RectTransform& Card(Engine& e, const std::string& name, RectTransform& parent, Vec2 size,
                    const std::string& title) {
    RectTransform& card = Place(e, name, parent, {0.5f, 0.5f}, {0, 0}, size);
    Fill(card, kCard, 32, true);
    RectTransform& head = Place(e, "Judul", card, {0.5f, 1}, {0, -28}, {size.x - 72, 64});
    Label(e, head, title, 48, kInk, TextAnchor::MiddleCenter, FontStyle::Bold);
    return card;
}

RectTransform& HeaderCard(Engine& e, const std::string& name, RectTransform& parent, Vec2 size,
                          const std::string& title, Color accent) {
    RectTransform& card = Place(e, name, parent, {0.5f, 0.5f}, {0, 0}, size);
    Fill(card, kCard, 32, true).shadow.softness = 24;
    RectTransform& head = Place(e, "Judul", card, {0.5f, 1}, {0, 0}, {size.x, 104});
    Fill(head, accent, 32);
    // Square off the header's lower corners against the card.
    Fill(Place(e, "Bawah", head, {0.5f, 0}, {0, 0}, {size.x, 32}), accent);
    // Starts 40 from the left and is 160 narrower than the card, which keeps 120 free at the right
    // end: on an 800 wide card the title runs from 40 to 680.
    LabelAt(e, "Teks", head, {0, 0.5f}, {40, 0}, {size.x - 160, 72}, title, 44, Color::White(),
            TextAnchor::MiddleLeft, FontStyle::Bold);
    return card;
}

RectTransform& RowCard(Engine& e, const std::string& name, RectTransform& parent, float top, float height) {
    RectTransform& rt = Row(e, name, parent, top, height, 16);
    Fill(rt, kCard, 24, true).shadow.softness = 12;
    return rt;
}

RectTransform& Dimmer(Engine& e, const std::string& name, RectTransform& parent) {
    RectTransform& rt = Stretch(e, name, parent);
    Fill(rt, kDim);
    return rt;
}

Button& ButtonOn(Engine& e, RectTransform& rt, const std::string& caption, const ButtonLook& look,
                 Text** captionOut) {
    // A negative radius in `look` asks for one derived from the shorter side: 280 by 96 gives
    // 28.8. This reads sizeDelta, which is the real size only when the rect is anchored to a
    // point, so a stretched rect needs its radius given explicitly.
    const float radius = look.radius >= 0 ? look.radius : std::min(rt.sizeDelta.x, rt.sizeDelta.y) * 0.3f;
    Image& face = Fill(rt, look.color, radius, look.shadow);
    face.shadow.offset = {0, -4};
    Button& b = rt.gameObject().AddComponent<Button>();
    Text& t = Label(e, rt, caption, look.fontSize, look.textColor, TextAnchor::MiddleCenter, FontStyle::Bold,
                    "Caption");
    // Null is allowed and means the caller does not need the caption.
    if (captionOut) *captionOut = &t;
    return b;
}

Button& MakeButton(Engine& e, RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                   Vec2 size, const std::string& caption, Color color) {
    RectTransform& rt = Place(e, name, parent, anchor, pos, size);
    return ButtonOn(e, rt, caption, ButtonLook{.color = color});
}

Button& RoundIconButton(Engine& e, RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                        const char* icon, Color color) {
    RectTransform& rt = Place(e, name, parent, anchor, pos, {96, 96});
    // Half of the 96 side, which makes the square a circle.
    Fill(rt, color, 48, true);
    Button& b = rt.gameObject().AddComponent<Button>();
    Label(e, rt, icon, 42, Color::White(), TextAnchor::MiddleCenter);
    return b;
}

// Puts the caption and an 88 unit box on one row and returns the box's Toggle. The Toggle sits on
// the box, not on the row, so the caption beside it is not part of the control.
Toggle& ToggleRow(Engine& e, RectTransform& parent, const std::string& name, Vec2 pos, float width,
                  const std::string& caption) {
    RectTransform& row = Place(e, name, parent, {0.5f, 1}, pos, {width, 88});
    Label(e, row, caption, 34, kInk);
    RectTransform& box = Place(e, "Kotak", row, {1, 0.5f}, {0, 0}, {88, 88});
    Fill(box, kAppSoft, 22);
    Toggle& toggle = box.gameObject().AddComponent<Toggle>();
    Text& check = Label(e, box, kIconCheck, 52, kApp, TextAnchor::MiddleCenter, FontStyle::Normal, "Centang");
    // Hands the tick to the Toggle as the graphic that stands for its state.
    toggle.SetCheckGraphic(&check);
    return toggle;
}

// Turns an existing rect into a text field. No background is added here, so the rect's look stays
// with the caller. The typed text and the hint share the same insets and so occupy the same area,
// with the hint a tenth smaller: 36 for a font size of 40.
InputField& InputBoxOn(Engine& e, RectTransform& rt, const std::string& placeholder, float fontSize) {
    constexpr float kInset = 24.f;
    InputField& field = rt.gameObject().AddComponent<InputField>();
    Text& typed = TextOn(Stretch(e, "Text", rt, kInset, 0, kInset, 0), "", fontSize, kInk);
    // Keeps a long entry running on in one line instead of wrapping inside the box.
    typed.horizontalOverflow = TextOverflow::Overflow;
    Text& hint =
        TextOn(Stretch(e, "Placeholder", rt, kInset, 0, kInset, 0), placeholder, fontSize * 0.9f, kMuted);
    field.SetTextComponent(&typed);
    field.SetPlaceholder(&hint);
    return field;
}

// Builds an 18 high bar centred in a 64 high row. Track and fill ignore touches in both modes; the
// interactive one adds a handle and a touch area, the other only displays a value.
Slider& MakeSlider(Engine& e, RectTransform& parent, const std::string& name, Vec2 pos, float width,
                   bool interactive) {
    RectTransform& sliderRt = Place(e, name, parent, {0.5f, 1}, pos, {width, 64});
    RectTransform& track = Node(e, "Track", sliderRt);
    track.anchorMin = {0, 0.5f};
    track.anchorMax = {1, 0.5f};
    track.sizeDelta = {0, 18};
    Fill(track, kTrack, 9).raycastTarget = false;
    RectTransform& fill = Node(e, "Fill", sliderRt);
    // Both anchors sit on the left edge and the width starts at 0, so the bar is empty until the
    // Slider, given this rect below, sizes it.
    fill.anchorMin = {0, 0.5f};
    fill.anchorMax = {0, 0.5f};
    fill.sizeDelta = {0, 18};
    Fill(fill, kApp, 9).raycastTarget = false;
    Slider& slider = sliderRt.gameObject().AddComponent<Slider>();
    slider.SetFillRect(&fill);
    if (interactive) {
        RectTransform& handle = Place(e, "Handle", sliderRt, {0, 0.5f}, {0, 0}, {56, 56});
        // Centres the knob on the point it marks; with the pivot on its left edge it would lie
        // wholly to the right of it.
        handle.pivot = {0.5f, 0.5f};
        Fill(handle, kCard, 28, true).shadow.softness = 10;
        Fill(sliderRt, Color::Clear());  // the whole row takes the finger
        // The knob is the graphic that reacts to the finger, since the Image on the row itself is
        // invisible.
        slider.SetTargetGraphic(handle.gameObject().GetComponent<Image>());
        slider.SetHandleRect(&handle);
    } else {
        slider.interactable = false;
    }
    return slider;
}

}  // namespace narik::ui
