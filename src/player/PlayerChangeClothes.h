#pragma once

#include "platform/engine/Component.h"

namespace narik {

class TouchField;

// Turns the character shown in the wardrobe about its own up axis as a finger drags across the
// wardrobe's touch area: right one way, left the other, still with nothing pressed.
class PlayerChangeClothes : public Component {
  public:
    TouchField* touchField = nullptr;
    float rotationSpeed = 0.5f;  // degrees per pixel of drag

    void Update() override;
};

}  // namespace narik
