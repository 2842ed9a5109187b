#include "scenes/templates/StaminaTemplate.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/StaminaPlayer.h"
#include "scenes/HudMeter.h"
#include "world/WorldTime.h"

namespace narik {

namespace {

// A full bar lasts a waking day: sixteen in-game hours, then eight of sleep fill it again.
constexpr float kAwakeHours = 16.f;
// The street's day when a scene has no clock: an in-game minute per second of play.
constexpr float kStreetDayLength = 1440.f;
constexpr Color kStamina = Color::Hex(0xF2994A);

}  // namespace

float SceneDayLength(const Engine& engine) {
    const WorldTime* clock = engine.FindObjectOfType<WorldTime>(true);
    return clock ? clock->dayLength : kStreetDayLength;
}

StaminaPlayer& AddStaminaPlayer(Engine& engine, GameObject& player, RectTransform& hudRoot, float dayLength) {
    HudMeter meter = BuildHudMeter(engine, hudRoot, "StaminaUI", kHudStaminaTop, icons::kIconBolt, kStamina);
    auto& stamina = player.AddComponent<StaminaPlayer>();
    stamina.staminaBar = meter.bar;
    stamina.staminaText = meter.text;
    const float awakeSeconds = kAwakeHours / 24.f * dayLength;
    if (awakeSeconds > 0.f) stamina.staminaDecreaseRate = stamina.maxStamina / awakeSeconds;
    return stamina;
}

}  // namespace narik
