#pragma once

#include <vector>

#include "scenes/city/CityLayout.h"
#include "scenes/city/models/CityChunks.h"

namespace narik::city {

// The model of a prop of the layout in world space. `size` zero takes the kind's usual size.
void AddPropModel(ModelParts& parts, const Prop& prop);

// Where a street lamp's light hangs (under its head).
Vec3 LampLightPosition(const Prop& lamp);

// Sagging wires between neighbouring utility poles along the same kerb.
void AddPoleWires(ModelParts& parts, const Prop& from, const Prop& to);

// Two utility poles close enough along one kerb for wires between them.
bool WiredTogether(const Prop& a, const Prop& b);

}  // namespace narik::city
