/*
 * Lays out the clock card and attaches a WorldTimeDisplay to it, giving that component the world
 * clock to read and the two texts to write, so that nothing here has to update the time.
 */
#include "scenes/kota/ClockHud.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/HudMeter.h"
#include "ui/Widgets.h"
#include "world/WorldTimeDisplay.h"

namespace narik {

namespace {

using namespace ui;

// In the left column under the money, stamina and fuel rows, clear of the route bar at the top.
constexpr Vec2 kCardSize{300.f, 60.f};
// The y is negated because the card hangs from the top left corner and y points up.
constexpr Vec2 kCardPosition{36.f, -kHudWaktuTop};

}  // namespace

WorldTimeDisplay& BuildClockHud(Engine& engine, RectTransform& hud, WorldTime& clock) {
    RectTransform& card = Place(engine, "HudWaktu", hud, {0, 1}, kCardPosition, kCardSize);
    // Half the height as radius gives round ends. Neither the card nor the badge takes touches, so
    // they do not block what lies behind.
    Fill(card, kCard, kCardSize.y / 2, true).raycastTarget = false;
    RectTransform& badge = Place(engine, "Ikon", card, {0, 0.5f}, {8, 0}, {44, 44});
    Fill(badge, kApp, 22).raycastTarget = false;
    Label(engine, badge, kIconClock, 24, Color::White(), TextAnchor::MiddleCenter);

    auto& display = card.gameObject().AddComponent<WorldTimeDisplay>();
    // A plain pointer: the clock has to outlive the card.
    display.worldTime = &clock;
    // The dashes stand until the display writes a time; the day text starts empty.
    display.displayTimeText = &LabelAt(engine, "Jam", card, {0, 0.5f}, {64, 0}, {100, 48}, "--:--", 30,
                                       kAppDark, TextAnchor::MiddleLeft, FontStyle::Bold);
    display.displayDayText = &LabelAt(engine, "Hari", card, {0, 0.5f}, {164, 0}, {124, 48}, "", 26, kMuted,
                                      TextAnchor::MiddleLeft, FontStyle::Normal);
    return display;
}

}  // namespace narik
