#include "scenes/kota/ClockHud.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "world/WorldTimeDisplay.h"

namespace narik {

namespace {

// The HUD's card colours (the driver app's teal, white cards, dark ink).
const Color kCard = Color::Hex(0xFFFFFF);
const Color kApp = Color::Hex(0x0C6B66);
const Color kAppDark = Color::Hex(0x084D4A);
const Color kMuted = Color::Hex(0x6F7D83);

// Right of the money card (x 36..476 at the reference size), on the same row.
constexpr Vec2 kCardPosition{500.f, -32.f};
constexpr Vec2 kCardSize{270.f, 88.f};

Text& Label(Engine& engine, RectTransform& parent, const char* name, Vec2 position, Vec2 size,
            const char* text, float fontSize, Color color, FontStyle style) {
    RectTransform& rt = RectTransform::Create(engine, name, &parent);
    rt.AnchorAt({0, 0.5f}, position, size);
    Text& t = rt.gameObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = TextAnchor::MiddleLeft;
    t.fontStyle = style;
    t.raycastTarget = false;
    return t;
}

}  // namespace

WorldTimeDisplay& BuildClockHud(Engine& engine, RectTransform& hud, WorldTime& clock) {
    RectTransform& card = RectTransform::Create(engine, "HudWaktu", &hud);
    card.AnchorAt({0, 1}, kCardPosition, kCardSize);
    Image& back = card.gameObject().AddComponent<Image>();
    back.color = kCard;
    back.cornerRadius = kCardSize.y / 2;
    back.shadow.enabled = true;
    back.raycastTarget = false;

    RectTransform& badge = RectTransform::Create(engine, "Ikon", &card);
    badge.AnchorAt({0, 0.5f}, {12, 0}, {64, 64});
    Image& circle = badge.gameObject().AddComponent<Image>();
    circle.color = kApp;
    circle.cornerRadius = 32;
    circle.raycastTarget = false;
    Text& icon = Label(engine, badge, "Simbol", {0, 0}, {64, 64}, icons::kIconClock, 32, Color::White(),
                       FontStyle::Normal);
    icon.alignment = TextAnchor::MiddleCenter;

    auto& display = card.gameObject().AddComponent<WorldTimeDisplay>();
    display.worldTime = &clock;
    display.displayTimeText =
        &Label(engine, card, "Jam", {92, 14}, {160, 44}, "--:--", 34, kAppDark, FontStyle::Bold);
    display.displayDayText =
        &Label(engine, card, "Hari", {92, -22}, {160, 30}, "", 24, kMuted, FontStyle::Normal);
    return display;
}

}  // namespace narik
