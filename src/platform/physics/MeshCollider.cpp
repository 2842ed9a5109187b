/*
 * Validates and stores a triangle mesh, and reports the mesh kind only when there is at least one
 * triangle.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace narik {

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    bool valid = indices.size() % 3 == 0;
    // One bad index rejects everything: with 4 vertices, index 3 passes and 4 does not. Empty
    // lists count as valid.
    for (std::uint32_t i : indices) valid = valid && i < vertices.size();
    if (!valid) {
        Log::Error("MeshCollider: triangle indices out of range or not a multiple of 3; mesh dropped");
        vertices.clear();
        indices.clear();
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
}

ColliderShape MeshCollider::Shape(Vec3) const {
    ColliderShape shape;
    if (triangleCount() > 0) shape.kind = ColliderShape::Kind::Mesh;
    return shape;
}

}  // namespace narik
