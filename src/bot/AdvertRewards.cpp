#include "bot/AdvertRewards.h"

#include <cmath>

#include "motorcycle/BensinMotor.h"
#include "motorcycle/KehabisanBensinStamina.h"
#include "platform/app/JsonValue.h"
#include "platform/engine/Engine.h"

namespace narik {

namespace {
constexpr double kLookEvery = 2.0;  // game seconds between looks for the overlay
}

KehabisanBensinStamina* AdvertRewards::Overlay(Engine& engine) {
    if (overlay_) return overlay_.get();
    const double now = engine.time().time;
    if (now < nextLookAt_) return nullptr;
    nextLookAt_ = now + kLookEvery;
    staminaOut_ = fuelOut_ = false;  // a new scene's overlay starts down
    KehabisanBensinStamina* found = engine.FindObjectOfType<KehabisanBensinStamina>(true);
    if (found) overlay_ = found->RefAs<KehabisanBensinStamina>();
    return found;
}

void AdvertRewards::Watch(Engine& engine) {
    const KehabisanBensinStamina* overlay = Overlay(engine);
    if (!overlay) return;
    // The overlay goes only after an advert was shown, and gives its reward as it goes.
    if (staminaOut_ && !overlay->staminaAbis) ++staminaAdverts_;
    if (fuelOut_ && !overlay->bensinAbis) {
        ++fuelAdverts_;
        if (const BensinMotor* tank = overlay->bensinMotor) fuelWorthRupiah_ += tank->hargaPerLiter;
    }
    staminaOut_ = overlay->staminaAbis;
    fuelOut_ = overlay->bensinAbis;
}

void AdvertRewards::Fill(JsonValue& out) const {
    out.Set("stamina_adverts", staminaAdverts_);
    out.Set("fuel_adverts", fuelAdverts_);
    out.Set("fuel_adverts_rupiah", static_cast<std::int64_t>(std::llround(fuelWorthRupiah_)));
}

}  // namespace narik
