/*
 * Switches the headlight together with the glow of both lamp glasses, and the rear light's object
 * apart from them. Mounting comes in through HidupinLampu, which asks the world clock and, at
 * night, goes through EnableLampu's riding check before SetLampuDepan does the switching. Lamps
 * and materials that are not set are skipped, and without a clock it counts as day.
 */
#include "motorcycle/LampuMotorMalam.h"

#include "motorcycle/NaikMotor.h"
#include "platform/render/Light.h"
#include "world/NightTime.h"
#include "world/WorldTime.h"

namespace narik {

namespace {

void SetGlow(const MaterialPtr& material, bool on) {
    if (!material) return;
    if (on)
        material->EnableKeyword(Material::kEmissionKeyword);
    else
        material->DisableKeyword(Material::kEmissionKeyword);
}

}  // namespace

void LampuMotorMalam::HidupinLampu() {
    if (IsNightTime())
        EnableLampu();
    else
        SetLampuDepan(false);
}

bool LampuMotorMalam::IsNightTime() const { return worldTime && narik::IsNightTime(worldTime->currentTime); }

void LampuMotorMalam::EnableLampu() {
    if (naikMotor && naikMotor->d_IsNaikMotor) SetLampuDepan(true);
}

void LampuMotorMalam::DisableLampu() { SetLampuDepan(false); }

void LampuMotorMalam::SetLampuDepan(bool state) {
    if (lampuDepan) lampuDepan->SetEnabled(state);
    SetGlow(lampuDepanMat, state);
    SetGlow(lampuBelakangMat, state);
}

void LampuMotorMalam::SetLampuBelakang(bool state) {
    if (!lampuBelakang) return;
    GameObject& lamp = lampuBelakang->gameObject();
    // Braking and coasting call this every frame, so the object is touched only when its state
    // really changes.
    if (lamp.activeSelf() != state) lamp.SetActive(state);
}

bool LampuMotorMalam::lampuDepanOn() const { return lampuDepan && lampuDepan->enabled(); }

bool LampuMotorMalam::lampuBelakangOn() const {
    return lampuBelakang && lampuBelakang->gameObject().activeSelf();
}

}  // namespace narik
