#pragma once

#include "platform/math/Vec.h"

namespace narik {

class BensinMotor;
class Engine;
class GameObject;
class LampuMotorMalam;
class MotorcycleCollider;
class MotorcycleMovement;
class Rigidbody;
class WheelCollider;

// What a scene needs to reach on a motorcycle it built.
struct MotorcycleParts {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    MotorcycleMovement* movement = nullptr;
    WheelCollider* frontWheel = nullptr;
    WheelCollider* backWheel = nullptr;
    GameObject* rider = nullptr;  // "PlayerInMotor", hidden until the player gets on
    GameObject* headlight = nullptr;
    LampuMotorMalam* lamps = nullptr;  // head, tail and brake lamps
    BensinMotor* tank = nullptr;       // its naikMotor is the scene's to set, once the player exists
    MotorcycleCollider* contacts = nullptr;
};

// The player's motorcycle, a small step-through scooter, standing on the ground at `position`
// facing `yawDegrees`: body, two suspension wheels, the seated rider, the lamps, the "Motor"
// trigger and every riding value. Needs the physics world installed.
MotorcycleParts BuildMotorcycle(Engine& engine, Vec3 position, float yawDegrees);

// Registers BuildMotorcycle as the template "Motor".
void RegisterMotorcycleTemplate(Engine& engine);

}  // namespace narik
