#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/render/Aabb.h"

namespace narik {

// A range of a mesh's triangles drawn with one material (the n-th material of its renderer).
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Resources a renderer back end keeps for a mesh (GPU buffers). The mesh owns it, so they go when
// the mesh goes; the back end tells from `version` whether to upload again.
class MeshGpuData {
  public:
    virtual ~MeshGpuData() = default;
    unsigned uploadedVersion = 0;
};

// Triangles with per-vertex position, normal, colour and uv, in the object's own space.
// Front faces wind so that Cross(b - a, c - a) points out of the surface (clockwise seen from the
// front in our left-handed world). Meshes are shared between renderers through shared_ptr; after
// editing the arrays, call Changed() so bounds and GPU copies follow.
class Mesh {
  public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    // Empty: the whole mesh is one sub-mesh.
    std::vector<SubMesh> subMeshes;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh subMesh(int i) const;

    // Recomputes bounds, fills missing normals/colours/uvs, drops out-of-range triangles (with a
    // warning) and bumps the version. Builders call it; so must code that edits the arrays.
    void Changed();
    unsigned version() const { return version_; }
    const Aabb& bounds() const { return bounds_; }

    // Per-face normals (each triangle's own), for flat shading of shared vertices.
    void RecalculateFlatNormals();
    void SetColor(Color c);
    // Multiplies vertex colours by a darkening toward the ground (y = 0 of the mesh), a cheap
    // ambient occlusion for buildings and props standing on the street.
    void DarkenTowardGround(float height, float strength);

    // Adds another mesh's triangles (or one of its sub-meshes) moved by `transform`, with its
    // vertex colours multiplied by `tint`. The new triangles join this mesh's last sub-mesh.
    void Append(const Mesh& other, const Mat4& transform, Color tint = Color::White(), int subMeshIndex = -1);

    MeshGpuData* gpu() const { return gpu_.get(); }
    void SetGpu(std::unique_ptr<MeshGpuData> data) const { gpu_ = std::move(data); }

  private:
    Aabb bounds_;
    unsigned version_ = 0;
    mutable std::unique_ptr<MeshGpuData> gpu_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace narik
