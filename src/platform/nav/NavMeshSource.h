#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Vec.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavGeometry.h"

namespace narik {

// Marks static geometry of its object as a source of the navigation mesh: a box or a triangle mesh in
// the object's local space, with the navigation area it stands for. The city's ground, roads, yards
// and buildings carry one each. Only active, enabled sources take part, read when the mesh is built.
class NavMeshSource : public Component {
  public:
    enum class Shape { Box, Mesh };

    Shape shape = Shape::Box;
    Vec3 center{};                  // box centre, local space
    Vec3 size{1, 1, 1};             // box size, local space
    std::vector<Vec3> vertices;     // mesh, local space
    std::vector<int> indices;       // three per triangle, clockwise seen from the front
    std::string area = "Walkable";  // a built-in area ("Not Walkable" blocks) or one the game named

    NavMeshSource() = default;
    NavMeshSource(Vec3 boxSize, std::string areaName, Vec3 boxCenter = {});
    NavMeshSource(std::vector<Vec3> meshVertices, std::vector<int> meshIndices, std::string areaName);

    // Adds this source's triangles in world space. An unknown area name is logged and adds nothing.
    void AppendTo(NavGeometry& geometry, const NavAreaNames& areaNames) const;
};

}  // namespace narik
