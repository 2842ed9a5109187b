/*
 * Hands a component's box or triangle mesh to the build geometry, placed by its object's transform
 * and tagged with an area index. The constructors choose the shape, and AppendTo reads only the
 * fields that belong to it.
 */
#include "platform/nav/NavMeshSource.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavAreas.h"

namespace narik {

NavMeshSource::NavMeshSource(Vec3 boxSize, std::string areaName, Vec3 boxCenter)
    : shape(Shape::Box), center(boxCenter), size(boxSize), area(std::move(areaName)) {}

NavMeshSource::NavMeshSource(std::vector<Vec3> meshVertices, std::vector<int> meshIndices,
                             std::string areaName)
    : shape(Shape::Mesh),
      vertices(std::move(meshVertices)),
      indices(std::move(meshIndices)),
      area(std::move(areaName)) {}

void NavMeshSource::AppendTo(NavGeometry& geometry, const NavAreaNames& areaNames) const {
    // The name is resolved at each call, not in the constructor, so a changed `area` counts the
    // next time geometry is gathered. A negative index means the name is unknown.
    const int areaIndex = areaNames.FromName(area);
    if (areaIndex < 0) {
        Log::Warning("Navigation source '" + gameObject().name + "' has unknown area '" + area +
                     "'; skipped");
        return;
    }
    const Mat4 localToWorld = transform().localToWorldMatrix();
    if (shape == Shape::Box)
        geometry.AddBox(localToWorld, center, size, areaIndex);
    else
        geometry.AddMesh(localToWorld, vertices, indices, areaIndex);
}

}  // namespace narik
