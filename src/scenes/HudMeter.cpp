#include "scenes/HudMeter.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace narik {

namespace {

constexpr Color kCard = Color::Hex(0xFFFFFF);
constexpr Color kTrack = Color::Hex(0xDCE3E1);
constexpr Color kInk = Color::Hex(0x24323A);
constexpr float kWidth = 440.f;
constexpr float kHeight = 52.f;

RectTransform& Place(Engine& e, const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 pos,
                     Vec2 size) {
    RectTransform& rt = RectTransform::Create(e, name, &parent);
    rt.AnchorAt(anchor, pos, size);
    return rt;
}

Image& Fill(RectTransform& rt, Color color, float radius, bool shadow = false) {
    Image& image = rt.gameObject().AddComponent<Image>();
    image.color = color;
    image.cornerRadius = radius;
    image.shadow.enabled = shadow;
    image.raycastTarget = false;
    return image;
}

Text& Label(Engine& e, RectTransform& parent, const std::string& text, float size, Color color,
            TextAnchor align) {
    RectTransform& rt = RectTransform::Create(e, "Text", &parent);
    rt.Stretch();
    Text& t = rt.gameObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.alignment = align;
    t.fontStyle = FontStyle::Bold;
    t.raycastTarget = false;
    return t;
}

}  // namespace

HudMeter BuildHudMeter(Engine& engine, RectTransform& hudRoot, const std::string& name, float top,
                       const char* icon, Color accent) {
    HudMeter meter;
    RectTransform& row = Place(engine, name, hudRoot, {0, 1}, {36, -top}, {kWidth, kHeight});
    Fill(row, kCard, kHeight / 2, true);
    meter.root = &row.gameObject();
    RectTransform& badge = Place(engine, "Ikon", row, {0, 0.5f}, {6, 0}, {40, 40});
    Fill(badge, accent, 20);
    Label(engine, badge, icon, 22, Color::White(), TextAnchor::MiddleCenter);
    RectTransform& track = Place(engine, "Track", row, {0, 0.5f}, {60, 0}, {270, 20});
    Fill(track, kTrack, 10);
    RectTransform& bar = RectTransform::Create(engine, "Bar", &track);
    bar.Stretch();
    meter.bar = &Fill(bar, accent, 10);
    meter.bar->type = Image::Type::Filled;
    meter.bar->fillMethod = Image::FillMethod::Horizontal;
    RectTransform& value = Place(engine, "Persen", row, {1, 0.5f}, {-14, 0}, {96, 44});
    meter.text = &Label(engine, value, "100%", 28, kInk, TextAnchor::MiddleRight);
    return meter;
}

}  // namespace narik
