/*
 * Turns a collider's description into a Bullet collision shape and computes the volume of simple
 * shapes. BuildColliderShape clears the old shape from the ColliderState, asks the collider for
 * its scaled measurements and creates the matching shape. Meshes take a longer path, because
 * Bullet refers to their vertex and index data instead of copying it, so those buffers live in the
 * same state as the shape.
 */
#include "platform/physics/ShapeBuilder.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>

#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsScene.h"

namespace narik::detail {

namespace {

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Bullet's height excludes the caps, so radius 0.5 with cylinder 1 is 2 long overall. Any axis
// other than 0 or 2 means Y.
std::unique_ptr<btCollisionShape> CapsuleAlong(int axis, float radius, float cylinder) {
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

// A triangle mesh at the object's scale, its internal edges smoothed so nothing snags on the seams.
void BuildMesh(const MeshCollider& m, Vec3 scale, ColliderState& s) {
    s.meshVertices.clear();
    for (Vec3 v : m.vertices()) {
        Vec3 p = Vec3::Scale(v, scale);
        s.meshVertices.insert(s.meshVertices.end(), {p.x, p.y, p.z});
    }
    s.meshIndices.assign(m.indices().begin(), m.indices().end());
    // Keeps raw pointers into both vectors, so they must not be resized while the shape is in use.
    // The strides are three ints per triangle and three floats per vertex.
    s.meshArray = std::make_unique<btTriangleIndexVertexArray>(
        m.triangleCount(), s.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(m.vertices().size()), s.meshVertices.data(), 3 * static_cast<int>(sizeof(float)));
    auto mesh = std::make_unique<btBvhTriangleMeshShape>(s.meshArray.get(), true);
    s.edgeInfo = std::make_unique<btTriangleInfoMap>();
    // The shape keeps a pointer to the map, which is why edgeInfo is stored beside it.
    btGenerateInternalEdgeInfo(mesh.get(), s.edgeInfo.get());
    s.shape = std::move(mesh);
}

}  // namespace

void BuildColliderShape(const Collider& c, ColliderState& s) {
    const Vec3 scale = c.transform().lossyScale();
    s.builtScale = scale;
    // The shape goes first because a mesh shape points into the two objects released after it.
    s.shape.reset();
    s.meshArray.reset();
    s.edgeInfo.reset();
    // Measurements use the absolute scale, so a mirrored object still gets positive sizes. Mesh
    // vertices take the signed scale and are really mirrored.
    const ColliderShape shape = c.Shape(Abs(scale));
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            s.shape = std::make_unique<btBoxShape>(
                btVector3(shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z));
            break;
        case ColliderShape::Kind::Sphere:
            s.shape = std::make_unique<btSphereShape>(shape.radius);
            break;
        case ColliderShape::Kind::Capsule:
            s.shape = CapsuleAlong(shape.axis, shape.radius, shape.cylinder);
            break;
        case ColliderShape::Kind::Mesh:
            if (const MeshCollider* mesh = c.asMesh()) BuildMesh(*mesh, scale, s);
            break;
        case ColliderShape::Kind::None:
            break;
    }
    // Leads from a Bullet shape back to its Collider. A None kind, or a Mesh kind whose asMesh()
    // is null, leaves no shape to tag.
    if (s.shape) s.shape->setUserPointer(const_cast<Collider*>(&c));
}

float ShapeVolume(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // Bullet stores a box shrunk by its margin, so the margin is added back to get the
            // full size. Half extents 1, 2, 3 give 8 × 6 = 48.
            btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return 8.f * h.x() * h.y() * h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            float r = static_cast<const btSphereShape&>(shape).getRadius();
            return 4.18879f * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto& cap = static_cast<const btCapsuleShape&>(shape);
            float r = cap.getRadius();
            // A cylinder plus two caps that form one sphere, 4.18879 being 4/3 π. Radius 1 and
            // half height 1 give about 6.28 + 4.19 = 10.47.
            return 3.14159f * r * r * 2.f * cap.getHalfHeight() + 4.18879f * r * r * r;
        }
        default:
            // Other shapes, triangle meshes included, report 0, so a caller must not divide by the
            // result unchecked.
            return 0.f;
    }
}

}  // namespace narik::detail
