/*
 * Builds one HUD row from nested rectangles: a card, a round badge with the icon, a track with a
 * fillable bar, and a value text. The returned pointers let the owner update the bar and text
 * later; nothing here refreshes them.
 */
#include "scenes/HudMeter.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/Widgets.h"

namespace narik {

namespace {

using namespace ui;

constexpr float kWidth = 440.f;
constexpr float kHeight = 52.f;

// Nothing of a meter takes touches: the screen under it stays the camera's.
Image& Paint(RectTransform& rt, Color color, float radius, bool shadow = false) {
    Image& image = Fill(rt, color, radius, shadow);
    // Switched off after Fill, for the row and its painted parts alike.
    image.raycastTarget = false;
    return image;
}

}  // namespace

HudMeter BuildHudMeter(Engine& engine, RectTransform& hudRoot, const std::string& name, float top,
                       const char* icon, Color accent) {
    HudMeter meter;
    // The distance is given downwards but the axis points up, hence the sign: 136 becomes a y of
    // -136.
    RectTransform& row = Place(engine, name, hudRoot, {0, 1}, {36, -top}, {kWidth, kHeight});
    Paint(row, kCard, kHeight / 2, true);
    meter.root = &row.gameObject();
    RectTransform& badge = Place(engine, "Ikon", row, {0, 0.5f}, {6, 0}, {40, 40});
    Paint(badge, accent, 20);
    Label(engine, badge, icon, 22, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold);
    // The track's 270 and the value's 96 leave 74 of the row's 440 units for the badge and the
    // gaps, so widening one means narrowing another.
    RectTransform& track = Place(engine, "Track", row, {0, 0.5f}, {60, 0}, {270, 20});
    Paint(track, kTrack, 10);
    meter.bar = &Paint(Stretch(engine, "Bar", track), accent, 10);
    // With the filled type the owner changes fillAmount alone; the rectangle keeps the track's
    // size and 0.5 paints its left half.
    meter.bar->type = Image::Type::Filled;
    meter.bar->fillMethod = Image::FillMethod::Horizontal;
    RectTransform& value = Place(engine, "Persen", row, {1, 0.5f}, {-14, 0}, {96, 44});
    // The text is a starting value until the owner writes the real one.
    meter.text = &Label(engine, value, "100%", 28, kInk, TextAnchor::MiddleRight, FontStyle::Bold);
    return meter;
}

}  // namespace narik
