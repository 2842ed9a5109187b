#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/SingleInstance.h"

namespace narik {

// Carries the way the player last went through a door (out of the house or into it) across the
// scene change, so the next scene puts the player at the matching door. Kept once, in memory only:
// a restart begins outside.
class PlayerPindahSceneInstance : public Component {
  public:
    enum class PindahSceneEnum : std::int32_t { KeLuarRumah = 0, KeDalamRumah = 1 };

    static inline PlayerPindahSceneInstance* Instance = nullptr;
    PindahSceneEnum sceneSekarang = PindahSceneEnum::KeLuarRumah;

    void Awake() override;
    void OnDestroy() override;

  private:
    SingleInstance claim_;
};

}  // namespace narik
