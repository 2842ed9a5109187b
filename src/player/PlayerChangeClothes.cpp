#include "player/PlayerChangeClothes.h"

#include "platform/engine/GameObject.h"
#include "player/TouchField.h"

namespace narik {

void PlayerChangeClothes::Update() {
    // A touch area that is not shown keeps the last drag it measured: that is no drag now.
    if (!touchField || !touchField->isActiveAndEnabled()) return;
    transform().Rotate({0.f, rotationSpeed * -touchField->touchDist.x, 0.f});
}

}  // namespace narik
