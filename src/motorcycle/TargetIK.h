#pragma once

#include "platform/engine/Component.h"

namespace narik {

class Transform;

// Keeps a limb goal on a target point (a hand on the grip, a foot on the footrest).
class TargetIK : public Component {
  public:
    Transform* target = nullptr;
    Transform* ik = nullptr;

    void Update() override;
};

}  // namespace narik
