#pragma once

#include "platform/nav/NavGeometry.h"
#include "scenes/city/CityLayout.h"

namespace narik {

// The navigation input of a city straight from its layout, without building a single object, so the
// loading screen can cut the mesh on a worker thread: ground and open ground walkable, the road
// pieces "Jalanan", the buildings solid.
NavGeometry NavGeometryFromLayout(const city::CityLayout& layout);

}  // namespace narik
