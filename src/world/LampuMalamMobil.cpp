#include "world/LampuMalamMobil.h"

#include "platform/engine/Engine.h"
#include "world/NightTime.h"
#include "world/WorldTime.h"

namespace narik {

void LampuMalamMobil::Awake() {
    RegisterOperation("CekLampuMalam", [this] { CekLampuMalam(); });
}

void LampuMalamMobil::Start() {
    if (!worldTime) worldTime = engine().FindObjectOfType<WorldTime>();
    // Due at once: the first look comes after every first frame of the scene, the clock's loading
    // among them.
    InvokeRepeating("CekLampuMalam", 0.f, kCheckInterval);
}

bool LampuMalamMobil::IsNightTime(TimeSpan t) { return narik::IsNightTime(t); }

void LampuMalamMobil::CekLampuMalam() {
    if (!worldTime) return;
    if (IsNightTime(worldTime->currentTime))
        EnableLampu();
    else
        DisableLampu();
}

void LampuMalamMobil::EnableLampu() {
    if (lampuMalamMat) lampuMalamMat->EnableKeyword(Material::kEmissionKeyword);
}

void LampuMalamMobil::DisableLampu() {
    if (lampuMalamMat) lampuMalamMat->DisableKeyword(Material::kEmissionKeyword);
}

}  // namespace narik
