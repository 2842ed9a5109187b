/*
 * Plays a sleep in two steps with a delay between them. TidurSekarang hides the panel and darkens
 * the screen, then the delayed Tidur applies the hours and lightens it again. The slider is read
 * in the second step, so its value when the delay ends is what counts.
 */
#include "player/PlayerTidur.h"

#include <algorithm>

#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/FadeScreen.h"
#include "player/StaminaPlayer.h"
#include "world/WorldTime.h"

namespace narik {

namespace {
constexpr const char* kKasurTag = "Kasur";

void SetShown(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
}  // namespace

void PlayerTidur::Awake() {
    // Invoke in TidurSekarang asks for this operation by name, so both strings must stay equal.
    RegisterOperation("Tidur", [this] { Tidur(); });
}

void PlayerTidur::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag(kKasurTag)) SetShown(tombolTidur, true);
}

void PlayerTidur::OnTriggerExit(Collider& other) {
    if (other.gameObject().CompareTag(kKasurTag)) SetShown(tombolTidur, false);
}

void PlayerTidur::UbahSekianJam() {
    if (sekianJamText && sliderTidur) sekianJamText->text = format::General(sliderTidur->value());
}

void PlayerTidur::TidurSekarang() {
    SetShown(panelTidur, false);
    if (fadeScreen) fadeScreen->FadingKe(1.f);
    Invoke("Tidur", kTidurDelay);
}

void PlayerTidur::Tidur() {
    // The fraction is dropped: a slider at 7.9 sleeps 7 hours. Without a slider the sleep lasts 0
    // hours but still fades back in.
    const int hours = sliderTidur ? format::TruncateToInt(sliderTidur->value()) : 0;
    if (worldTime)
        worldTime->AddHours(hours);
    else
        Log::Warning("PlayerTidur: no world clock; the night passes without moving it");
    if (StaminaPlayer* s = staminaPlayer) {
        // With a maximum of 100, three hours from 20 give 20 + 3 * 0.125 * 100 = 57.5.
        s->currentStamina = std::min(
            s->currentStamina + static_cast<float>(hours) * kStaminaPerHour * s->maxStamina, s->maxStamina);
        s->UpdateStaminaUI();
    }
    if (fadeScreen) fadeScreen->FadingKe(0.f);
}

}  // namespace narik
