#include "scenes/kota/ClockHud.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/Widgets.h"
#include "world/WorldTimeDisplay.h"

namespace narik {

namespace {

using namespace ui;

// Right of the money card (x 36..476 at the reference size), on the same row.
constexpr Vec2 kCardPosition{500.f, -32.f};
constexpr Vec2 kCardSize{270.f, 88.f};

}  // namespace

WorldTimeDisplay& BuildClockHud(Engine& engine, RectTransform& hud, WorldTime& clock) {
    RectTransform& card = Place(engine, "HudWaktu", hud, {0, 1}, kCardPosition, kCardSize);
    Fill(card, kCard, kCardSize.y / 2, true).raycastTarget = false;
    RectTransform& badge = Place(engine, "Ikon", card, {0, 0.5f}, {12, 0}, {64, 64});
    Fill(badge, kApp, 32).raycastTarget = false;
    Label(engine, badge, kIconClock, 32, Color::White(), TextAnchor::MiddleCenter);

    auto& display = card.gameObject().AddComponent<WorldTimeDisplay>();
    display.worldTime = &clock;
    display.displayTimeText = &LabelAt(engine, "Jam", card, {0, 0.5f}, {92, 14}, {160, 44}, "--:--", 34,
                                       kAppDark, TextAnchor::MiddleLeft, FontStyle::Bold);
    display.displayDayText = &LabelAt(engine, "Hari", card, {0, 0.5f}, {92, -22}, {160, 30}, "", 24, kMuted,
                                      TextAnchor::MiddleLeft, FontStyle::Normal);
    return display;
}

}  // namespace narik
