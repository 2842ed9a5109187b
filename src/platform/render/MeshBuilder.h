#pragma once

#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace narik {

// Builds flat-shaded, vertex-coloured meshes from primitives: every face gets its own vertices
// and its own normal, the low-poly look of the game. Primitives are placed by their arguments and
// then by the current transform (SetTransform), so one builder assembles a whole model.
class MeshBuilder {
  public:
    explicit MeshBuilder(std::string name = {});

    // Applies to the primitives added after it.
    MeshBuilder& SetTransform(const Mat4& transform);
    // Starts a new sub-mesh (drawn with the renderer's next material).
    MeshBuilder& NextSubMesh();

    // Clockwise seen from the front. Degenerate (zero-area) triangles are skipped.
    MeshBuilder& Triangle(Vec3 a, Vec3 b, Vec3 c, Color color);
    MeshBuilder& Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);

    // A box's faces, to leave out the ones nothing can see: the underside of a slab on the ground,
    // the back of a sign against a wall.
    enum BoxFace : std::uint8_t {
        kRight = 1,
        kLeft = 2,
        kTop = 4,
        kBottom = 8,
        kFront = 16,  // +Z
        kBack = 32,   // -Z
        kAllFaces = 63,
    };
    MeshBuilder& Box(Vec3 center, Vec3 size, Color color, std::uint8_t faces = kAllFaces);
    // Upright along +Y from `baseCenter`; a `topRadius` different from `radius` makes a cone.
    MeshBuilder& Cylinder(Vec3 baseCenter, float radius, float height, int segments, Color color,
                          float topRadius = -1.f, bool caps = true);
    MeshBuilder& Sphere(Vec3 center, float radius, int rings, int segments, Color color);
    // Upright; `height` is the total height, caps included (at least 2 × radius).
    MeshBuilder& Capsule(Vec3 center, float radius, float height, int segments, Color color);
    // Facing up, `size` along X and Z, split into divisions for lighting and fog.
    MeshBuilder& Plane(Vec3 center, Vec2 size, int divisionsX, int divisionsZ, Color color);
    // A prism: the polygon (x, z pairs, either winding, simple, may be concave) raised from
    // `bottomY` by `height`, with walls and optional top and bottom caps.
    MeshBuilder& Extrude(const std::vector<Vec2>& polygon, float bottomY, float height, Color wallColor,
                         Color capColor, bool topCap = true, bool bottomCap = false);
    MeshBuilder& Append(const Mesh& mesh, const Mat4& transform, Color tint = Color::White());

    std::size_t triangleCount() const { return mesh_->triangleCount(); }
    // Finishes the mesh (bounds, sub-meshes); the builder is empty afterwards.
    MeshPtr Build();

    // One-primitive meshes centred on the origin.
    static MeshPtr MakeBox(Vec3 size, Color color = Color::White());
    static MeshPtr MakeCylinder(float radius, float height, int segments, Color color = Color::White());
    static MeshPtr MakeSphere(float radius, int rings, int segments, Color color = Color::White());
    static MeshPtr MakeCapsule(float radius, float height, int segments, Color color = Color::White());
    static MeshPtr MakePlane(Vec2 size, int divisions, Color color = Color::White());

    // Triangles (index triples into the polygon) covering a simple polygon, counter-clockwise in
    // (x, z) when the polygon is; empty for fewer than three points.
    static std::vector<int> Triangulate(const std::vector<Vec2>& polygon);

  private:
    Vec3 Place(Vec3 p) const { return transform_.MultiplyPoint(p); }

    MeshPtr mesh_;
    Mat4 transform_;
    std::uint32_t subMeshStart_ = 0;
};

}  // namespace narik
