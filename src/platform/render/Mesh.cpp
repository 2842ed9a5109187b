/*
 * Keeps a triangle mesh consistent and merges meshes into one another. Code edits the public
 * arrays freely, then Changed() repairs indices, fills in missing vertex data, refits the
 * sub-meshes and bounds, and bumps the version that renderers compare. Append grows the arrays but
 * does not call Changed(), so the caller does that once after the last edit.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace narik {

// With no sub-meshes listed, any i gives the whole index range. Otherwise i is clamped: with two
// sub-meshes, 5 gives the second and -1 the first.
SubMesh Mesh::subMesh(int i) const {
    if (subMeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
    return subMeshes[static_cast<std::size_t>(std::clamp(i, 0, subMeshCount() - 1))];
}

void Mesh::Changed() {
    const std::size_t n = positions.size();
    if (indices.size() % 3 != 0) {
        Log::Warning("Mesh '" + name + "': index count not a multiple of 3, last triangle dropped");
        indices.resize(indices.size() - indices.size() % 3);
    }
    bool dropped = false;
    std::vector<std::uint32_t> kept;
    kept.reserve(indices.size());
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        // One bad corner drops the whole triangle, so the index count stays a multiple of 3.
        if (indices[i] >= n || indices[i + 1] >= n || indices[i + 2] >= n) {
            dropped = true;
            continue;
        }
        kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    if (dropped) {
        Log::Warning("Mesh '" + name + "': triangles with vertex indices out of range dropped");
        indices = std::move(kept);
        // Dropping triangles shifts the later ones, so the old ranges no longer fit; the mesh
        // falls back to a single sub-mesh.
        subMeshes.clear();
    }
    // Must follow the index check, because the recalculation reads positions by index unchecked.
    // Only a wrong count triggers it: moving vertices without adding any keeps the old normals.
    if (normals.size() != n) RecalculateFlatNormals();
    if (colors.size() != n) colors.resize(n, Color::White());
    if (uvs.size() != n) uvs.resize(n, Vec2{});
    for (auto& s : subMeshes) {
        // The start is clamped first so that the subtraction below cannot wrap. With 12 indices, a
        // range {9, 6} becomes {9, 3} and {20, 6} becomes {12, 0}.
        s.firstIndex = std::min<std::uint32_t>(s.firstIndex, static_cast<std::uint32_t>(indices.size()));
        s.indexCount =
            std::min<std::uint32_t>(s.indexCount, static_cast<std::uint32_t>(indices.size()) - s.firstIndex);
    }
    bounds_ = Aabb{};
    for (const Vec3& p : positions) bounds_.Encapsulate(p);
    ++version_;
}

void Mesh::RecalculateFlatNormals() {
    normals.assign(positions.size(), Vec3{});
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
        // The cross product is left unnormalised, so its length is twice the triangle's area and
        // larger faces weigh more where a vertex is shared. A vertex used by one triangle gets
        // exactly that face's normal.
        Vec3 face = Vec3::Cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) normals[indices[i + static_cast<std::size_t>(k)]] += face;
    }
    for (Vec3& nrm : normals) nrm = nrm.Normalized();
}

void Mesh::SetColor(Color c) { colors.assign(positions.size(), c); }

void Mesh::DarkenTowardGround(float height, float strength) {
    if (height <= 0.f) return;
    colors.resize(positions.size(), Color::White());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        float t = math::Clamp01(positions[i].y / height);
        // With height 4 and strength 0.5, y = 0 gives k = 0.5, y = 2 gives 0.75, and y = 4 or more
        // leaves the colour as it is. Repeated calls multiply together.
        float k = 1.f - strength * (1.f - t);
        Color& c = colors[i];
        c = {c.r * k, c.g * k, c.b * k, c.a};
    }
}

void Mesh::Append(const Mesh& other, const Mat4& transform, Color tint, int subMeshIndex) {
    Mat4 normalMatrix = transform.Inverse();
    // Normals transform by the inverse transpose: n' = (M^-1)^T n.
    auto transformNormal = [&](Vec3 nrm) {
        const auto& m = normalMatrix.m;
        return Vec3{m[0][0] * nrm.x + m[0][1] * nrm.y + m[0][2] * nrm.z,
                    m[1][0] * nrm.x + m[1][1] * nrm.y + m[1][2] * nrm.z,
                    m[2][0] * nrm.x + m[2][1] * nrm.y + m[2][2] * nrm.z}
            .Normalized();
    };
    // A mirroring transform turns the winding inside out; swap two corners to keep faces outward.
    Vec3 cx = transform.MultiplyVector({1, 0, 0}), cy = transform.MultiplyVector({0, 1, 0}),
         cz = transform.MultiplyVector({0, 0, 1});
    // The triple product is the determinant's sign: a scale of (-1, 1, 1) gives -1, so it mirrors,
    // while mirroring two axes gives +1 and keeps the winding.
    const bool mirrored = Vec3::Dot(Vec3::Cross(cx, cy), cz) < 0.f;

    SubMesh range = subMeshIndex < 0 ? SubMesh{0, static_cast<std::uint32_t>(other.indices.size())}
                                     : other.subMesh(subMeshIndex);
    // Only the vertices the range uses are copied.
    std::vector<std::uint32_t> remap(other.positions.size(), UINT32_MAX);
    // Copies a source vertex on first use and returns its new index afterwards, so sharing
    // survives; UINT32_MAX marks one not copied yet. The vertex arrays are pushed in step, so they
    // must be of equal length on entry, as Changed() leaves them.
    auto vertexOf = [&](std::uint32_t src) {
        if (remap[src] == UINT32_MAX) {
            remap[src] = static_cast<std::uint32_t>(positions.size());
            positions.push_back(transform.MultiplyPoint(other.positions[src]));
            normals.push_back(src < other.normals.size() ? transformNormal(other.normals[src]) : Vec3::Up());
            Color c = src < other.colors.size() ? other.colors[src] : Color::White();
            colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
            uvs.push_back(src < other.uvs.size() ? other.uvs[src] : Vec2{});
        }
        return remap[src];
    };
    const std::uint32_t end = std::min<std::uint32_t>(range.firstIndex + range.indexCount,
                                                      static_cast<std::uint32_t>(other.indices.size()));
    for (std::uint32_t i = range.firstIndex; i + 3 <= end; i += 3) {
        std::uint32_t a = vertexOf(other.indices[i]), b = vertexOf(other.indices[i + 1]),
                      c = vertexOf(other.indices[i + 2]);
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // The new triangles join the last sub-mesh.
    if (!subMeshes.empty())
        subMeshes.back().indexCount =
            static_cast<std::uint32_t>(indices.size()) - subMeshes.back().firstIndex;
}

}  // namespace narik
