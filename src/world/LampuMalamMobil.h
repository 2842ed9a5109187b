#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TimeSpan.h"
#include "platform/render/Material.h"

namespace narik {

class WorldTime;

// A car's head and tail lamps: glowing at night, dark by day. The car looks at the clock every
// five seconds, so its lamps may follow dusk and dawn that much late.
class LampuMalamMobil : public Component {
  public:
    static constexpr float kCheckInterval = 5.f;

    // Handed over when the car is placed; a car placed without one uses the scene's clock.
    WorldTime* worldTime = nullptr;
    MaterialPtr lampuMalamMat;

    void CekLampuMalam();
    static bool IsNightTime(TimeSpan t);
    void EnableLampu();
    void DisableLampu();

    void Awake() override;
    void Start() override;
};

}  // namespace narik
