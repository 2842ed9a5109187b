#pragma once

#include <string>

#include "platform/math/Vec.h"

namespace narik {

class ButtonMotor;
class Button;
class CharacterController;
class Cinetouch;
class Engine;
class FallToVoidReset;
class FixedJoystick;
class FreeLookCamera;
class GameObject;
class HoldButton;
class LemariGantiBaju;
class NaikMotor;
class PlayerMovement;
class TouchField;
class Transform;

// The driver's figure: a jointed low-poly humanoid with the app's backpack, and its Animator; the
// outfit (helmet, shirt, trousers, shoes) is put on by AddOutfit. Shared by the walking player and
// the seated rider.
GameObject& BuildPlayerFigure(Engine& engine, const std::string& name, Transform* parent);

struct PlayerParts {
    GameObject* root = nullptr;
    CharacterController* controller = nullptr;
    PlayerMovement* movement = nullptr;
    NaikMotor* naikMotor = nullptr;
    GameObject* figure = nullptr;
    LemariGantiBaju* outfit = nullptr;  // dresses the figure; the room adds the wardrobe to it
};

// The player character standing at `position` facing `yawDegrees`: capsule controller, walking,
// getting on and off, footsteps, and the "LookAt" point for the camera. Needs the physics world.
PlayerParts BuildPlayer(Engine& engine, Vec3 position, float yawDegrees);

// Fall recovery on the player: the ground under the player (or under the motorcycle `motor` the
// player rides, when given) is remembered every check, and a fall below the world puts them back
// above it. Until a first ground is found, 3 m above where the player stands now.
FallToVoidReset& AddFallRecovery(const PlayerParts& player, GameObject* motor);

// The screen controls and the camera of the player, wired to it: the stick (on foot), the camera's
// touch area, the riding buttons (gas and brake on the right, steering on the left), the get-on
// and get-off buttons, and the third-person camera rig with its touch control.
struct PlayerControls {
    GameObject* canvas = nullptr;
    FixedJoystick* joystick = nullptr;
    TouchField* touchField = nullptr;
    Cinetouch* cinetouch = nullptr;
    FreeLookCamera* rig = nullptr;
    ButtonMotor* buttonMotor = nullptr;
    GameObject* playerUi = nullptr;
    GameObject* motorUi = nullptr;
    Button* naikButton = nullptr;
    Button* turunButton = nullptr;
    HoldButton* gas = nullptr;
    HoldButton* rem = nullptr;
    HoldButton* kiri = nullptr;
    HoldButton* kanan = nullptr;
};
PlayerControls BuildPlayerControls(Engine& engine, const PlayerParts& player);
// The camera pulls in in front of walls: every building's box (and the room's walls) are on the
// physics world's building layer. A no-op without physics.
void StopCameraAtWalls(Engine& engine, FreeLookCamera& rig);

}  // namespace narik
