#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Quat.h"

namespace narik {

// A floating label at a place the player can use: it bobs up and down for ever and turns, level,
// to stay readable from the main camera.
class TextInteractCollider : public Component {
  public:
    float targetAxis = 0.f;  // local height the label bobs to
    float durasi = 1.f;      // seconds of one bob

    void Start() override;
    void Update() override;

  private:
    Vec3 directionToCamera_{};
    Quat targetRotation_{};
};

}  // namespace narik
