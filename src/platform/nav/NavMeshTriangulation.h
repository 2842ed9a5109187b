#pragma once

#include <vector>

#include "platform/math/Vec.h"

namespace narik {

// The whole navigation mesh as triangles: each polygon fanned into triangles, with its area.
struct NavMeshTriangulation {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  // three per triangle
    std::vector<int> areas;    // area index per triangle
};

}  // namespace narik
