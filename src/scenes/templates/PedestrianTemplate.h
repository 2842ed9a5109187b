#pragma once

#include "traffic/NPCRoaming.h"

namespace narik {

class Engine;
class GameObject;

// Turns a jointed figure (standing at its root's origin, with an Animator) into a pedestrian of the
// street: tag "NPC" on the "NPC" layer, a kinematic capsule body the motorcycle can hit, a walking
// agent kept to the road's area and the wandering of NPCRoaming. The roster's "Pejalan_<i>"
// templates are made this way.
NPCRoaming& EquipPedestrian(Engine& engine, GameObject& figure, Gender gender, float height = 1.65f);

}  // namespace narik
