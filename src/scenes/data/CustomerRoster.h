#pragma once

#include <string>
#include <vector>

#include "orders/CustomerScriptable.h"
#include "platform/math/Vec.h"

namespace narik::scenes {

enum class Outfit { Batik, Kaos, SeragamSD, SeragamSMA, Kantor, Sarung, Gamis, Jaket };

// How a character's body is built: the scene's figure builder reads this.
struct CharacterLook {
    Color skin;
    Color hair;
    Color top;
    Color bottom;
    Color helmet;
    Outfit outfit = Outfit::Kaos;
    bool hijab = false;
    bool skirt = false;
    float height = 1.65f;  // metres, head to toe
    float build = 1.f;     // shoulder and waist width factor
};

struct RosterEntry {
    CustomerScriptable character;
    CharacterLook look;
};

// The customers of the street scene. Template names are "Customer_<index>" for the rider body and
// "Pejalan_<index>" for the pedestrian copy, index for index.
const std::vector<RosterEntry>& CustomerRoster();
std::string CustomerTemplateName(int index);
std::string PedestrianTemplateName(int index);

}  // namespace narik::scenes
