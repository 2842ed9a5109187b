#pragma once

#include "platform/math/Vec.h"

namespace narik {

// Result of NavMesh::SamplePosition: the nearest point of the mesh and what it lies on.
struct NavMeshHit {
    Vec3 position{};
    Vec3 normal{};
    float distance = 0.f;
    int mask = 0;  // bit of the area the point lies on
    bool hit = false;
};

}  // namespace narik
