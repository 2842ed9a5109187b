#include "world/LampuKota.h"

#include "world/NightTime.h"
#include "world/StreetLampLights.h"
#include "world/WorldTime.h"

namespace narik {

void LampuKota::Awake() {
    RegisterOperation("CekLampuMalam", [this] { CekLampuMalam(); });
}

// Due at once: it runs after every first frame of the scene, once the clock has loaded, and
// before the clock's first minute reaches the schedules.
void LampuKota::Start() { Invoke("CekLampuMalam", 0.f); }

void LampuKota::CekLampuMalam() {
    if (worldTime) SetLampu(IsNightTime(worldTime->currentTime));
}

void LampuKota::EnableLampu() { SetLampu(true); }

void LampuKota::DisableLampu() { SetLampu(false); }

void LampuKota::SetLampu(bool on) {
    on_ = on;
    if (lampuJalan) lampuJalan->SetLightsOn(on);
    for (const MaterialPtr& m : lampuMalamMats) {
        if (!m) continue;
        if (on)
            m->EnableKeyword(Material::kEmissionKeyword);
        else
            m->DisableKeyword(Material::kEmissionKeyword);
    }
}

}  // namespace narik
