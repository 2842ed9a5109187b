#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/math/Vec.h"

namespace narik {

class GameObject;
class NaikMotor;
class PlayerMovement;

// Puts the player back on the world after a fall through it or off its edge, on the player
// character: every check it looks for ground under the player and remembers a point above it, and
// once the player is below the threshold it moves them (or the motorcycle they ride, carrying them)
// back to that point.
class FallToVoidReset : public Component {
  public:
    std::uint32_t notPlayerLayer = 0;  // what the ground ray may hit: everything but the player
    PlayerMovement* playerMove = nullptr;
    NaikMotor* naikMotor = nullptr;
    GameObject* motor = nullptr;
    float checkTime = 1.5f;
    float fallThreshold = -15.f;
    float resetYPosition = 3.f;
    // The ray starts this far from the player's position; its y is also the ray's length above
    // the feet.
    Vec3 spawnRaycast{};
    float raycastBonusDistance = 2.f;
    Vec3 d_ResetPlayer{};

    void Awake() override;
    void Start() override;

  private:
    void ResetFallingToVoid();
    void SampleGround();
    bool Riding() const;
    void PutBack();
};

}  // namespace narik
