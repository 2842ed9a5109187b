#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace narik {

// A triangle mesh in the object's local space, for static (or kinematic) geometry such as roads and
// buildings. Internal edges are smoothed so wheels and bodies do not snag on triangle seams. A mesh
// on a moving (non-kinematic) body is not supported: the body ignores it and a warning is logged.
class MeshCollider : public Collider {
  public:
    MeshCollider() = default;
    MeshCollider(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
        SetMesh(std::move(vertices), std::move(indices));
    }

    // Three indices per triangle; indices out of range drop the mesh (with an error in the log).
    void SetMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    ColliderShape Shape(Vec3 absScale) const override;
    const MeshCollider* asMesh() const override { return this; }

  private:
    std::vector<Vec3> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace narik
