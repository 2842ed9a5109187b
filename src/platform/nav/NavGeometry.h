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
    // The solid volume of a blocking box: its footprint on the ground (a convex outline) between two
    // heights. The mesh is rasterised from surfaces, so without this the inside of a building, between
    // its floor and its roof, would be a walkable room.
    struct BlockingVolume {
        std::vector<Vec2> outline;  // x, z; convex
        float minY = 0.f;
        float maxY = 0.f;
    };

    std::vector<Vec3> vertices;
    std::vector<int> indices;                  // three per triangle
    std::vector<unsigned char> triangleAreas;  // area index per triangle
    std::vector<BlockingVolume> blockingVolumes;

    // A box of `size` centred on `center` in the space of `localToWorld`. A "Not Walkable" box is solid:
    // nothing inside it is walkable, whatever the floor under it.
    void AddBox(const Mat4& localToWorld, Vec3 center, Vec3 size, int area);
    // Triangles of a mesh given in the space of `localToWorld`. Triangles with an index out of range
    // are skipped with a warning; a mirroring transform keeps the faces facing out. A "Not Walkable"
    // mesh makes its surfaces unwalkable; it is not filled in.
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
