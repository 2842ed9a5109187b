#pragma once

#include "platform/engine/Component.h"

namespace narik {

class Transform;

// A foot goal of the seated rider that steps forward and swings back in an arc, as a rider paddles
// a motorcycle backwards with a foot. Moves its own object in world space.
class AnimasiKakiMundur : public Component {
  public:
    Transform* startPosition = nullptr;
    Transform* targetPosition = nullptr;
    float speed = 2.f;   // the step forward runs at speed / 3 m/s, the arc back at speed rad/s
    float radius = 1.f;  // height of the arc
    bool moveForward = false;
    bool moveSpherical = false;
    float angle = 0.f;  // radians, 0..π along the arc

    void Update() override;
};

}  // namespace narik
