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

}  // namespace

HudMeter BuildHudMeter(Engine& engine, RectTransform& hudRoot, const std::string& name, float top,
                       const char* icon, Color accent) {
    HudMeter meter;
    RectTransform& row = Place(engine, name, hudRoot, {0, 1}, {36, -top}, {kWidth, kHeight});
    Fill(row, kCard, kHeight / 2, true).raycastTarget = false;
    meter.root = &row.gameObject();
    RectTransform& badge = Place(engine, "Ikon", row, {0, 0.5f}, {6, 0}, {40, 40});
    Fill(badge, accent, 20).raycastTarget = false;
    Label(engine, badge, icon, 22, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold);
    RectTransform& track = Place(engine, "Track", row, {0, 0.5f}, {60, 0}, {270, 20});
    Fill(track, kTrack, 10).raycastTarget = false;
    meter.bar = &Fill(Stretch(engine, "Bar", track), accent, 10);
    meter.bar->raycastTarget = false;
    meter.bar->type = Image::Type::Filled;
    meter.bar->fillMethod = Image::FillMethod::Horizontal;
    meter.text = &LabelAt(engine, "Persen", row, {1, 0.5f}, {-14, 0}, {96, 44}, "100%", 28, kInk,
                          TextAnchor::MiddleRight, FontStyle::Bold);
    return meter;
}

}  // namespace narik
