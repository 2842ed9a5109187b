#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "player/PlayerPindahSceneInstance.h"

namespace narik {

// One door between the street and the house, on its trigger volume (tagged "PindahScene"): where
// it leads, the way a player leaving through it goes, and the way of the players it receives.
class PlayerPindahSceneCollider : public Component {
  public:
    using PindahSceneEnum = PlayerPindahSceneInstance::PindahSceneEnum;

    std::string namaScene;
    PindahSceneEnum tujuanScenePlayer = PindahSceneEnum::KeLuarRumah;
    PindahSceneEnum posisiScenePlayer = PindahSceneEnum::KeLuarRumah;
};

}  // namespace narik
