#pragma once

#include "scenes/city/CityLayout.h"
#include "scenes/city/LotFrame.h"

namespace narik::city {

// Small helpers every stage of the generator uses to add pieces with consistent ids and heights.
inline int AddBuilding(CityLayout& city, Building building) {
    building.id = static_cast<int>(city.buildings.size());
    city.buildings.push_back(building);
    return building.id;
}

inline void AddGround(CityLayout& city, GroundKind kind, const Rect& rect, int blockId, float top = 0.f) {
    if (rect.Width() < 0.5f || rect.Depth() < 0.5f) return;
    city.openGround.push_back({kind, rect, top, blockId});
}

inline void AddProp(CityLayout& city, PropKind kind, Vec3 position, float yaw, Vec3 size = {}) {
    while (yaw >= 360.f) yaw -= 360.f;
    while (yaw < 0.f) yaw += 360.f;
    city.props.push_back({kind, position, yaw, size});
}

// A low wall along the front of a lot from u0 to u1, at v.
inline void AddFrontWall(CityLayout& city, const LotFrame& lot, float u0, float u1, float v) {
    if (u1 - u0 < 0.5f) return;
    AddProp(city, PropKind::LowWall, lot.Point3((u0 + u1) / 2, v, 0.f), lot.yaw() + 90.f,
            {0.2f, 1.f, u1 - u0});
}

}  // namespace narik::city
