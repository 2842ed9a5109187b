/*
 * Gathers boxes and meshes as world-space triangles in shared vertex and index lists, with one
 * area per triangle. A box is turned into twelve outward-facing triangles and goes through AddMesh
 * like any mesh; a not-walkable one also leaves a blocking volume. New indices are shifted by the
 * number of vertices already present, so sources can follow one another and whole collections can
 * be appended. Hash covers all of it, order included.
 */
#include "platform/nav/NavGeometry.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/engine/Log.h"
#include "platform/nav/NavHash.h"

namespace narik {
namespace {

// Accepted values are 0 to 15, so AddMesh can narrow them to an unsigned char without loss.
bool ValidArea(int area) {
    if (area >= 0 && area < navareas::kMaxAreas) return true;
    Log::Warning("Navigation source with unknown area " + std::to_string(area) + " skipped");
    return false;
}

// Only the sign matters to AddMesh: a scale of (-1, 1, 1) gives -1 and mirrors, while a pure
// rotation gives 1.
float Determinant3(const Mat4& m) {
    // Column-major: m[col][row].
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
           m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
           m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

// Andrew's monotone chain over the box corners seen from above.
std::vector<Vec2> ConvexOutline(std::vector<Vec2> points) {
    // The chain needs its points in order of x, then y. The list must not be empty, as the second
    // pass starts from size() - 1.
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Positive for a left turn at a. Popping at zero as well drops duplicates and points along an
    // edge, so the eight corners of an upright box come out as four.
    const auto cross = [](Vec2 o, Vec2 a, Vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vec2> hull(points.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The second chain runs back over the points; `lower` keeps it from popping what the first
    // chain settled.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The second chain ends on the starting point, which is dropped so that it is not listed
    // twice.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

}  // namespace

void NavGeometry::AddBox(const Mat4& localToWorld, Vec3 center, Vec3 size, int area) {
    if (!ValidArea(area)) return;
    const Vec3 h = size * 0.5f;
    std::array<Vec3, 8> corners;
    // The bits of i choose the side: 1 for x, 2 for y, 4 for z. Corner 5 is therefore +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        corners[static_cast<std::size_t>(i)] =
            center + Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    // Each face as four corner indices around it; the winding is fixed below against its outward normal.
    static constexpr std::array<std::array<int, 4>, 6> kFaces = {{
        {0, 2, 6, 4},
        {1, 3, 7, 5},  // -x, +x
        {0, 1, 5, 4},
        {2, 3, 7, 6},  // -y, +y
        {0, 1, 3, 2},
        {4, 5, 7, 6},  // -z, +z
    }};
    static constexpr std::array<Vec3, 6> kOutward = {Vec3{-1, 0, 0}, Vec3{1, 0, 0},  Vec3{0, -1, 0},
                                                     Vec3{0, 1, 0},  Vec3{0, 0, -1}, Vec3{0, 0, 1}};
    std::vector<int> boxIndices;
    boxIndices.reserve(36);
    for (std::size_t f = 0; f < kFaces.size(); ++f) {
        const auto& q = kFaces[f];
        const Vec3 a = corners[static_cast<std::size_t>(q[0])];
        const Vec3 n = Vec3::Cross(corners[static_cast<std::size_t>(q[1])] - a,
                                   corners[static_cast<std::size_t>(q[2])] - a);
        // For the -x face, corners 0, 2, 6 give a normal towards +x, so the order is flipped to 0,
        // 6, 2.
        const bool keep = Vec3::Dot(n, kOutward[f]) > 0;
        const std::array<int, 6> tri = keep ? std::array<int, 6>{q[0], q[1], q[2], q[0], q[2], q[3]}
                                            : std::array<int, 6>{q[0], q[2], q[1], q[0], q[3], q[2]};
        boxIndices.insert(boxIndices.end(), tri.begin(), tri.end());
    }
    // The corners go in untransformed: AddMesh applies the matrix and turns the winding round if
    // it mirrors.
    AddMesh(localToWorld, corners, boxIndices, area);
    if (area != navareas::kNotWalkable) return;
    BlockingVolume volume;
    std::vector<Vec2> footprint;
    // Starts beyond any expected height, so the first corner replaces both limits.
    volume.minY = 1e30f;
    volume.maxY = -1e30f;
    for (Vec3 c : corners) {
        const Vec3 w = localToWorld.MultiplyPoint(c);
        footprint.push_back({w.x, w.z});
        volume.minY = std::min(volume.minY, w.y);
        volume.maxY = std::max(volume.maxY, w.y);
    }
    // A tilted box is covered by its whole outline from above between its lowest and highest
    // corner, which is more than the box itself.
    volume.outline = ConvexOutline(std::move(footprint));
    // A box with no width in x or z has an outline of two points, which encloses nothing.
    if (volume.outline.size() >= 3) blockingVolumes.push_back(std::move(volume));
}

void NavGeometry::AddMesh(const Mat4& localToWorld, std::span<const Vec3> meshVertices,
                          std::span<const int> meshIndices, int area) {
    if (!ValidArea(area)) return;
    if (meshIndices.size() % 3 != 0)
        Log::Warning("Navigation mesh source has an index count that is not a multiple of 3");
    // Must be read before this source's vertices are added.
    const int base = static_cast<int>(vertices.size());
    for (Vec3 v : meshVertices) vertices.push_back(localToWorld.MultiplyPoint(v));
    const bool mirrored = Determinant3(localToWorld) < 0;
    const int count = static_cast<int>(meshVertices.size());
    std::size_t skipped = 0;
    // Leftover indices are ignored: seven make two triangles.
    for (std::size_t i = 0; i + 2 < meshIndices.size(); i += 3) {
        int a = meshIndices[i], b = meshIndices[i + 1], c = meshIndices[i + 2];
        // Checked against this source's own vertex count before the shift; afterwards a bad index
        // could land on another source's vertex.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++skipped;
            continue;
        }
        // A mirroring transform reverses the winding, and swapping two corners restores it.
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {base + a, base + b, base + c});
        triangleAreas.push_back(static_cast<unsigned char>(area));
    }
    if (skipped > 0)
        Log::Warning("Navigation mesh source: " + std::to_string(skipped) +
                     " triangles with indices out of range skipped");
}

// `other` must be a different object, since these lists grow while its lists are read.
void NavGeometry::Append(const NavGeometry& other) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int i : other.indices) indices.push_back(base + i);
    triangleAreas.insert(triangleAreas.end(), other.triangleAreas.begin(), other.triangleAreas.end());
    blockingVolumes.insert(blockingVolumes.end(), other.blockingVolumes.begin(), other.blockingVolumes.end());
}

bool NavGeometry::Bounds(Vec3& min, Vec3& max) const {
    // The caller's min and max stay untouched here.
    if (vertices.empty()) return false;
    min = max = vertices.front();
    for (Vec3 v : vertices) {
        for (int a = 0; a < 3; ++a) {
            min[a] = std::min(min[a], v[a]);
            max[a] = std::max(max[a], v[a]);
        }
    }
    return true;
}

std::uint64_t NavGeometry::Hash() const {
    NavHash hash;
    // Counts go in ahead of the data, so that the borders between the lists matter too.
    hash.AddValue(vertices.size());
    hash.Add(vertices.data(), vertices.size() * sizeof(Vec3));
    hash.AddValue(indices.size());
    hash.Add(indices.data(), indices.size() * sizeof(int));
    hash.Add(triangleAreas.data(), triangleAreas.size());
    hash.AddValue(blockingVolumes.size());
    // Added field by field, because the raw bytes of a volume would include its vector's pointers.
    for (const BlockingVolume& v : blockingVolumes) {
        hash.AddValue(v.outline.size());
        hash.Add(v.outline.data(), v.outline.size() * sizeof(Vec2));
        hash.AddValue(v.minY);
        hash.AddValue(v.maxY);
    }
    return hash.Value();
}

}  // namespace narik
