#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/nav/NavAreas.h"

namespace narik {

// The static scene geometry the navigation mesh is built from: world-space triangles, each with its
// navigation area. Front faces wind clockwise seen from their front (the engine's left-handed
// convention), so a floor's triangles wind clockwise seen from above.
struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> indices;                  // three per triangle
    std::vector<unsigned char> triangleAreas;  // area index per triangle

    // A box of `size` centred on `center` in the space of `localToWorld`.
    void AddBox(const Mat4& localToWorld, Vec3 center, Vec3 size, int area);
    // Triangles of a mesh given in the space of `localToWorld`. Triangles with an index out of range
    // are skipped with a warning; a mirroring transform keeps the faces facing out.
    void AddMesh(const Mat4& localToWorld, std::span<const Vec3> meshVertices,
                 std::span<const int> meshIndices, int area);
    void Append(const NavGeometry& other);

    std::size_t TriangleCount() const { return triangleAreas.size(); }
    bool empty() const { return triangleAreas.empty(); }
    // Axis-aligned bounds of every vertex; false when there are none.
    bool Bounds(Vec3& min, Vec3& max) const;
    // Changes whenever a vertex, a triangle or an area changes.
    std::uint64_t Hash() const;
};

}  // namespace narik
