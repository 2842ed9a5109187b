/*
 * Reads the stamina from the store at start, drains it by frame time, shows it, and writes it back
 * on quitting or destruction. The loaded_ flag ties the two ends together: saving is refused until
 * loading has run, so a component destroyed before Start cannot overwrite the stored value with
 * its initial 0.
 */
#include "player/StaminaPlayer.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/StoreKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace narik {

KeyValueStore* StaminaPlayer::store() const { return engine().service<KeyValueStore>(); }

bool StaminaPlayer::Testing() const { return GameManager::Instance && GameManager::Instance->isTesting; }

std::string StaminaPlayer::PercentText(float stamina) {
    // Rounding up keeps a remainder visible: 0.1 shows as 1%, and 0% appears at exactly 0.
    return std::to_string(static_cast<long long>(std::ceil(stamina))) + "%";
}

void StaminaPlayer::Start() { LoadStamina(); }

void StaminaPlayer::LoadStamina() {
    if (Testing()) {
        currentStamina = kTestingStamina;
    } else {
        const KeyValueStore* s = store();
        currentStamina = s ? s->GetFloat(keys::kStaminaPlayer, maxStamina) : maxStamina;
        // A damaged value must neither stop the bar nor fill it past its ceiling.
        if (!(currentStamina >= 0.f)) currentStamina = 0.f;
        // The negated test above also catches NaN, for which every comparison is false, so min
        // gets a real number here.
        currentStamina = std::min(currentStamina, maxStamina);
    }
    loaded_ = true;
    UpdateStaminaUI();
}

void StaminaPlayer::Update() {
    DecreaseStamina();
    UpdateStaminaUI();
}

void StaminaPlayer::DecreaseStamina() {
    if (Testing()) return;
    // At a rate of 1, a 0.02 second frame takes 0.02; the clamp stops the last step at 0.
    if (currentStamina > 0.f)
        currentStamina = std::max(0.f, currentStamina - staminaDecreaseRate * time().deltaTime);
}

void StaminaPlayer::UpdateStaminaUI() {
    // A maximum of 0 would divide by zero, so it shows an empty bar.
    if (staminaBar) staminaBar->fillAmount = maxStamina > 0.f ? currentStamina / maxStamina : 0.f;
    if (staminaText) staminaText->text = PercentText(currentStamina);
}

void StaminaPlayer::IncreaseStamina(float amount) {
    currentStamina = std::min(currentStamina + amount, maxStamina);
    UpdateStaminaUI();
}

void StaminaPlayer::IncreaseStaminaWarteg(float amount) {
    currentStamina = std::min(currentStamina + amount, kWartegCeiling);
    UpdateStaminaUI();
}

void StaminaPlayer::SaveStamina() {
    if (!loaded_) return;
    KeyValueStore* s = store();
    if (!s) {
        Log::Warning("StaminaPlayer: no store, the stamina is not saved");
        return;
    }
    s->SetFloat(keys::kStaminaPlayer, currentStamina);
    s->Flush();
}

void StaminaPlayer::OnApplicationQuit() { SaveStamina(); }

void StaminaPlayer::OnDestroy() { SaveStamina(); }

}  // namespace narik
