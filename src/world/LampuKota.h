#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace narik {

class StreetLampLights;
class WorldTime;

// The city's lights after dark: the street lamps' light and the glow of the lamp heads and the lit
// windows. The scene's schedules switch them at dusk and dawn; on its first frame the city takes
// the state of the hour it starts in, so a game resumed at night is not left dark until dawn.
class LampuKota : public Component {
  public:
    WorldTime* worldTime = nullptr;
    StreetLampLights* lampuJalan = nullptr;
    // Materials that glow ("_EMISSION") at night: window glass, lamp heads, signs.
    std::vector<MaterialPtr> lampuMalamMats;

    void EnableLampu();
    void DisableLampu();
    // By the clock: on at night, off by day.
    void CekLampuMalam();
    bool lampuOn() const { return on_; }

    void Awake() override;
    void Start() override;

  private:
    void SetLampu(bool on);
    bool on_ = false;
};

}  // namespace narik
