#pragma once

#include "scenes/city/CityLayout.h"
#include "scenes/city/models/CityChunks.h"

namespace narik::city {

// The model of a building of the layout, in world space: walls of its colour, its roof kind, and
// what tells its kind apart from the street — shutters, awnings and signboards on a ruko, a dome on
// the mosque, window bands on an office, a glass front on the bank. Windows go into the glass.
void AddBuildingModel(ModelParts& parts, const Building& building);

// Width across the front and depth of a building in its own frame (the front faces +Z).
Vec2 FrontFrameSize(const Building& building);
Mat4 FrontFrame(const Building& building);

}  // namespace narik::city
