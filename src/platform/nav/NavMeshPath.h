#pragma once

#include <vector>

#include "platform/math/Vec.h"

namespace narik {

enum class NavMeshPathStatus {
    PathComplete,  // reaches the target
    PathPartial,   // ends at the mesh point nearest the target that can be reached
    PathInvalid,   // no path: an end is off the mesh, or nothing was computed
};

// A path over the navigation mesh as its corner points (the straight path), start and end included.
struct NavMeshPath {
    std::vector<Vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    // Length along the corners, 0 for fewer than two.
    float Length() const {
        float total = 0.f;
        for (std::size_t i = 1; i < corners.size(); ++i) total += Vec3::Distance(corners[i - 1], corners[i]);
        return total;
    }
};

}  // namespace narik
