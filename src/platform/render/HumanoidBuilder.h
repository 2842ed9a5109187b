#pragma once

#include <string>

#include "platform/math/Vec.h"
#include "platform/render/Material.h"

namespace narik {

class Engine;
class GameObject;
class Transform;

// Colours and build of a low-poly jointed figure.
struct HumanoidLook {
    Color skin = Color::Hex(0xc68e63);
    Color hair = Color::Hex(0x231a14);
    Color shirt = Color::Hex(0x2f9e6e);
    Color trousers = Color::Hex(0x2b3445);
    Color shoes = Color::Hex(0x1d1d1f);
    float height = 1.65f;  // metres, feet to crown
    bool helmet = false;
    Color helmetColor = Color::Hex(0x1fa35c);
};

// Builds a figure whose root stands on its feet at the origin, facing +Z, with an Animator and
// the joints the Animator turns (kJointNames), each carrying its limb's mesh. Slightly large head,
// so it reads at a distance. The limb meshes are the engine's shared ones (HumanoidMeshes), scaled
// to the height and coloured by each renderer's colours. `material` is shared by every part; null
// takes the one all such figures share, so that they draw together.
GameObject& BuildHumanoid(Engine& engine, const std::string& name, const HumanoidLook& look,
                          Transform* parent = nullptr, MaterialPtr material = nullptr);

}  // namespace narik
