#pragma once

#include <vector>

namespace narik {

class BensinMotor;
class Engine;
class FreeLookCamera;
class GameObject;
class PindahScenePlayer;
class PlayerPindahSceneCollider;
class RectTransform;
class StaminaPlayer;
class WorldTime;

// The one carrier of the way through the last door, kept across scenes; a later copy removes
// itself. The enter button makes it on the first press.
GameObject& CreateDoorCarrier(Engine& engine);

// What going through this scene's doors needs.
struct DoorTransferParts {
    GameObject* player = nullptr;
    RectTransform* hudRoot = nullptr;  // where the enter button goes
    const char* caption = "Masuk";
    const char* icon = nullptr;
    FreeLookCamera* camera = nullptr;
    StaminaPlayer* stamina = nullptr;
    BensinMotor* tank = nullptr;  // none in a scene without the motorcycle
    WorldTime* clock = nullptr;
    std::vector<PlayerPindahSceneCollider*> doors;
};

// The enter button ("TombolMasuk", near the right thumb, hidden until the player stands at a door)
// and the door handling on the player, wired to it.
PindahScenePlayer& AddDoorTransfer(Engine& engine, const DoorTransferParts& parts);

}  // namespace narik
