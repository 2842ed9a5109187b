#pragma once

#include <string>

namespace narik {

class Engine;
class GameObject;
class Transform;

namespace scenes {
struct CharacterLook;
}

// A townsperson's jointed figure from their look: skin, hair or hijab, clothes, a skirt or sarong,
// height and build, with the Animator ("sit", "walk"). `withHelmet` adds the passenger's helmet
// as a child object "Helm" on the head.
GameObject& BuildCharacter(Engine& engine, const std::string& name, const scenes::CharacterLook& look,
                           bool withHelmet, Transform* parent = nullptr);

// Registers "Customer_<i>" (the rider's body, with the helmet) and "Pejalan_<i>" (the pedestrian)
// for every character of the customer roster.
void RegisterCharacterTemplates(Engine& engine);

}  // namespace narik
