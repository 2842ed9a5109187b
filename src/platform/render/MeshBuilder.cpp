/*
 * Turns shapes into triangles of a mesh under construction. The primitives end in Quad or
 * Triangle, which place the corners with the current transform, compute the face normal and append
 * fresh vertices; Append instead hands a finished mesh to Mesh::Append. Sub-meshes are index
 * ranges: subMeshStart_ marks where the open one begins, and NextSubMesh or Build closes it. Build
 * runs Changed() on the result and leaves the builder with a new, empty mesh, ready for another
 * model.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace narik {

namespace {

// Shoelace formula, positive for counter-clockwise points. The unit square (0,0), (1,0), (1,1),
// (0,1) sums to 2 and gives +1; reversed, it gives -1.
float SignedArea(const std::vector<Vec2>& poly) {
    float area = 0.f;
    for (std::size_t i = 0, n = poly.size(); i < n; ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Twice the signed area of abc: positive when the path turns left at b, zero when the points lie
// on a line.
float Cross2(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Expects a, b, c counter-clockwise. Points on an edge count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross2(a, b, p) >= 0.f && Cross2(b, c, p) >= 0.f && Cross2(c, a, p) >= 0.f;
}

}  // namespace

MeshBuilder::MeshBuilder(std::string name) : mesh_(std::make_shared<Mesh>()) {
    mesh_->name = std::move(name);
}

// Replaces the previous transform rather than combining with it; primitives already added keep
// their placement.
MeshBuilder& MeshBuilder::SetTransform(const Mat4& transform) {
    transform_ = transform;
    return *this;
}

// Closes the open range and starts the next at the current end. After one full box of 36 indices
// it records {0, 36} and the next range starts at 36. With nothing added since the last call it
// records an empty range, which still takes up a material slot.
MeshBuilder& MeshBuilder::NextSubMesh() {
    auto end = static_cast<std::uint32_t>(mesh_->indices.size());
    mesh_->subMeshes.push_back({subMeshStart_, end - subMeshStart_});
    subMeshStart_ = end;
    return *this;
}

MeshBuilder& MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
    a = Place(a);
    b = Place(b);
    c = Place(c);
    // Computed from the placed corners, so the normal fits the transformed face even under uneven
    // scaling, with no separate normal matrix.
    Vec3 n = Vec3::Cross(b - a, c - a);
    // Compares the squared length, so this skips cross products shorter than 1e-7. It also keeps
    // Normalized away from a zero vector.
    if (n.SqrLength() < 1e-14f) return *this;
    n = n.Normalized();
    auto base = static_cast<std::uint32_t>(mesh_->positions.size());
    for (Vec3 p : {a, b, c}) {
        mesh_->positions.push_back(p);
        mesh_->normals.push_back(n);
        mesh_->colors.push_back(color);
        // The uv is the placed position seen from above, so a texture runs on across neighbouring
        // level faces.
        mesh_->uvs.push_back({p.x, p.z});
    }
    mesh_->indices.insert(mesh_->indices.end(), {base, base + 1, base + 2});
    return *this;
}

MeshBuilder& MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    Vec3 pa = Place(a), pb = Place(b), pc = Place(c), pd = Place(d);
    Vec3 n = Vec3::Cross(pc - pa, pd - pb);  // diagonal cross: robust for any planar quad
    // Diagonals a→c and b→d of a clockwise quad give the same orientation as Cross(b - a, c - a).
    if (n.SqrLength() < 1e-14f || Vec3::Cross(pb - pa, pc - pa).SqrLength() < 1e-14f ||
        Vec3::Cross(pc - pa, pd - pa).SqrLength() < 1e-14f) {
        // Degenerate (a pole of a sphere): fall back to its triangles, skipping empty ones.
        Triangle(a, b, c, color);
        // The unplaced corners are passed on purpose: Triangle places them itself, and pa to pd
        // would be transformed twice.
        Triangle(a, c, d, color);
        return *this;
    }
    n = n.Normalized();
    auto base = static_cast<std::uint32_t>(mesh_->positions.size());
    for (Vec3 p : {pa, pb, pc, pd}) {
        mesh_->positions.push_back(p);
        mesh_->normals.push_back(n);
        mesh_->colors.push_back(color);
        mesh_->uvs.push_back({p.x, p.z});
    }
    // Both triangles share the a to c diagonal, so four vertices serve six indices.
    mesh_->indices.insert(mesh_->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    return *this;
}

MeshBuilder& MeshBuilder::Box(Vec3 center, Vec3 size, Color color, std::uint8_t faces) {
    Vec3 h = size * 0.5f;
    // Each face: normal n, "up" v and "right" u = Cross(n, v) seen from the front.
    const Vec3 normals[6] = {Vec3::Right(), Vec3::Left(),    Vec3::Up(),
                             Vec3::Down(),  Vec3::Forward(), Vec3::Back()};
    const Vec3 ups[6] = {Vec3::Up(), Vec3::Up(), Vec3::Forward(), Vec3::Back(), Vec3::Up(), Vec3::Up()};
    for (int f = 0; f < 6; ++f) {
        // Bit f selects entry f of the tables above, so their order must match BoxFace: f = 2
        // tests 4, which is kTop, and its normal is Up.
        if ((faces & (1u << f)) == 0) continue;
        Vec3 n = normals[f], v = ups[f], u = Vec3::Cross(n, v);
        Vec3 c = center + Vec3::Scale(n, h);
        Vec3 uu = Vec3::Scale(u, h), vv = Vec3::Scale(v, h);
        // Corners run bottom left, top left, top right, bottom right as seen from the front, the
        // clockwise order Quad needs.
        Quad(c - uu - vv, c - uu + vv, c + uu + vv, c + uu - vv, color);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Cylinder(Vec3 baseCenter, float radius, float height, int segments, Color color,
                                   float topRadius, bool caps) {
    segments = std::max(segments, 3);
    // A negative topRadius means a straight tube. Zero is kept as a real value and makes a point,
    // where each wall quad loses its top edge and Quad falls back to one triangle.
    if (topRadius < 0.f) topRadius = radius;
    // Angle 0 points along +Z and grows toward +X.
    auto ring = [&](float r, float y, int i) {
        float a = 2.f * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
        return baseCenter + Vec3{r * std::sin(a), y, r * std::cos(a)};
    };
    for (int i = 0; i < segments; ++i) {
        // Seen from outside, a growing angle runs to the left.
        Quad(ring(radius, 0, i + 1), ring(topRadius, height, i + 1), ring(topRadius, height, i),
             ring(radius, 0, i), color);
    }
    if (caps) {
        Vec3 top = baseCenter + Vec3{0, height, 0};
        for (int i = 0; i < segments; ++i) {
            if (topRadius > 0.f)
                Triangle(top, ring(topRadius, height, i), ring(topRadius, height, i + 1), color);
            if (radius > 0.f) Triangle(baseCenter, ring(radius, 0, i + 1), ring(radius, 0, i), color);
        }
    }
    return *this;
}

// Rows run from the top pole (phi = 0) to the bottom one (phi = pi). At the top pole the two upper
// corners of a quad coincide, so Quad's fallback draws a single triangle.
MeshBuilder& MeshBuilder::Sphere(Vec3 center, float radius, int rings, int segments, Color color) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    auto point = [&](int ring, int seg) {
        float phi = math::kPi * static_cast<float>(ring) / static_cast<float>(rings);
        float theta = 2.f * math::kPi * static_cast<float>(seg) / static_cast<float>(segments);
        return center +
               Vec3{std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta)} * radius;
    };
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i)
            Quad(point(j + 1, i + 1), point(j, i + 1), point(j, i), point(j + 1, i), color);
    return *this;
}

MeshBuilder& MeshBuilder::Capsule(Vec3 center, float radius, float height, int segments, Color color) {
    segments = std::max(segments, 4);
    // Half the length of the straight tube. Height 2 with radius 0.5 gives 0.5, putting the poles
    // at 0.5 + 0.5 = 1 above and below the centre. A height under twice the radius gives 0 and so
    // a plain sphere.
    float half = std::max(0.f, height * 0.5f - radius);
    const int hemiRings = std::max(2, segments / 4);
    // Rows from the top pole to the bottom pole; the band between the two equators is the tube.
    std::vector<std::pair<float, float>> rows;  // (polar angle, vertical offset)
    // The equator is listed twice, once per offset. With 8 segments hemiRings is 2, giving six
    // rows, and the band from row 2 to row 3 is the tube.
    for (int j = 0; j <= hemiRings; ++j)
        rows.push_back({0.5f * math::kPi * static_cast<float>(j) / hemiRings, half});
    for (int j = 0; j <= hemiRings; ++j)
        rows.push_back({0.5f * math::kPi * (1.f + static_cast<float>(j) / hemiRings), -half});
    auto point = [&](std::size_t row, int seg) {
        auto [phi, offset] = rows[row];
        float theta = 2.f * math::kPi * static_cast<float>(seg) / static_cast<float>(segments);
        return center + Vec3{0, offset, 0} +
               Vec3{std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta)} * radius;
    };
    for (std::size_t j = 0; j + 1 < rows.size(); ++j) {
        if (half <= 0.f && j == static_cast<std::size_t>(hemiRings)) continue;  // no tube: equators meet
        for (int i = 0; i < segments; ++i)
            Quad(point(j + 1, i + 1), point(j, i + 1), point(j, i), point(j + 1, i), color);
    }
    return *this;
}

// Each cell is its own quad with its own vertices: 2 by 3 divisions make 6 quads and 24 vertices.
// The y of size is the extent along Z.
MeshBuilder& MeshBuilder::Plane(Vec3 center, Vec2 size, int divisionsX, int divisionsZ, Color color) {
    divisionsX = std::max(divisionsX, 1);
    divisionsZ = std::max(divisionsZ, 1);
    float dx = size.x / static_cast<float>(divisionsX), dz = size.y / static_cast<float>(divisionsZ);
    Vec3 origin = center - Vec3{size.x * 0.5f, 0, size.y * 0.5f};
    for (int ix = 0; ix < divisionsX; ++ix)
        for (int iz = 0; iz < divisionsZ; ++iz) {
            Vec3 a = origin + Vec3{dx * static_cast<float>(ix), 0, dz * static_cast<float>(iz)};
            Quad(a, a + Vec3{0, 0, dz}, a + Vec3{dx, 0, dz}, a + Vec3{dx, 0, 0}, color);
        }
    return *this;
}

// Ear clipping: cuts off a convex corner whose triangle holds no other remaining point, and
// repeats until three points are left. A simple polygon of n points gives n - 2 triangles, so an L
// of six points gives four.
std::vector<int> MeshBuilder::Triangulate(const std::vector<Vec2>& polygon) {
    std::vector<int> out;
    const int n = static_cast<int>(polygon.size());
    if (n < 3) return out;
    std::vector<int> ring(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) ring[static_cast<std::size_t>(i)] = i;
    // Only the ring of indices is reversed, so the results still refer to the caller's point
    // order. The triangles come out counter-clockwise for either input winding, which the
    // convexity and InTriangle tests rely on.
    if (SignedArea(polygon) < 0.f) std::reverse(ring.begin(), ring.end());
    auto at = [&](int idx) { return polygon[static_cast<std::size_t>(idx)]; };
    // A backstop on the number of passes; each pass either removes one point or ends the loop.
    int guard = n * n + 8;
    while (ring.size() > 3 && guard-- > 0) {
        bool clipped = false;
        const std::size_t m = ring.size();
        for (std::size_t i = 0; i < m; ++i) {
            int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            Vec2 a = at(ia), b = at(ib), c = at(ic);
            if (Cross2(a, b, c) <= 1e-9f) continue;  // reflex or flat corner
            bool blocked = false;
            for (int other : ring)
                if (other != ia && other != ib && other != ic && InTriangle(at(other), a, b, c)) {
                    blocked = true;
                    break;
                }
            if (blocked) continue;
            out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was found
    }
    // The last three points are taken without the convexity test. If they lie on a line, Triangle
    // skips them when Extrude draws the caps.
    if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

MeshBuilder& MeshBuilder::Extrude(const std::vector<Vec2>& polygon, float bottomY, float height,
                                  Color wallColor, Color capColor, bool topCap, bool bottomCap) {
    if (polygon.size() < 3) return *this;
    std::vector<Vec2> poly = polygon;
    if (SignedArea(poly) < 0.f) std::reverse(poly.begin(), poly.end());  // counter-clockwise in (x, z)
    const float topY = bottomY + height;
    for (std::size_t i = 0, n = poly.size(); i < n; ++i) {
        Vec2 p = poly[i], q = poly[(i + 1) % n];
        // Walking counter-clockwise, the outside lies to the right: p is the wall's left edge.
        Quad({p.x, bottomY, p.y}, {p.x, topY, p.y}, {q.x, topY, q.y}, {q.x, bottomY, q.y}, wallColor);
    }
    // Uses the reoriented copy, so the indices below must be looked up in poly, not in polygon.
    std::vector<int> tris = Triangulate(poly);
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        Vec2 a = poly[static_cast<std::size_t>(tris[t])], b = poly[static_cast<std::size_t>(tris[t + 1])],
             c = poly[static_cast<std::size_t>(tris[t + 2])];
        // Counter-clockwise from above is clockwise from below: the bottom keeps it, the top flips.
        if (topCap) Triangle({a.x, topY, a.y}, {c.x, topY, c.y}, {b.x, topY, b.y}, capColor);
        if (bottomCap) Triangle({a.x, bottomY, a.y}, {b.x, bottomY, b.y}, {c.x, bottomY, c.y}, capColor);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Append(const Mesh& mesh, const Mat4& transform, Color tint) {
    // The builder keeps its own sub-mesh ranges: the open one takes these triangles.
    std::vector<SubMesh> closed = std::move(mesh_->subMeshes);
    // Mesh::Append would otherwise stretch the last closed range over the new triangles. The
    // explicit clear is needed because a moved-from vector has no guaranteed content.
    mesh_->subMeshes.clear();
    // The argument's transform applies first, then the builder's, as with the primitives. The
    // sub-meshes of the added mesh merge into the open range.
    mesh_->Append(mesh, transform_ * transform, tint);
    mesh_->subMeshes = std::move(closed);
    return *this;
}

MeshPtr MeshBuilder::Build() {
    // Closes the tail after the last NextSubMesh call, so one call in the middle gives two ranges.
    // Without any call the list stays empty, which means one sub-mesh for the whole mesh.
    if (!mesh_->subMeshes.empty()) NextSubMesh();
    MeshPtr out = std::move(mesh_);
    out->Changed();
    // A fresh mesh keeps later additions out of the one just returned. The name carries over, but
    // the transform goes back to identity.
    mesh_ = std::make_shared<Mesh>();
    mesh_->name = out->name;
    subMeshStart_ = 0;
    transform_ = Mat4::Identity();
    return out;
}

MeshPtr MeshBuilder::MakeBox(Vec3 size, Color color) {
    return MeshBuilder("Box").Box({}, size, color).Build();
}
MeshPtr MeshBuilder::MakeCylinder(float radius, float height, int segments, Color color) {
    // Cylinder grows upward from its base, so the base starts half the height below the origin.
    return MeshBuilder("Cylinder").Cylinder({0, -height * 0.5f, 0}, radius, height, segments, color).Build();
}
MeshPtr MeshBuilder::MakeSphere(float radius, int rings, int segments, Color color) {
    return MeshBuilder("Sphere").Sphere({}, radius, rings, segments, color).Build();
}
MeshPtr MeshBuilder::MakeCapsule(float radius, float height, int segments, Color color) {
    return MeshBuilder("Capsule").Capsule({}, radius, height, segments, color).Build();
}
MeshPtr MeshBuilder::MakePlane(Vec2 size, int divisions, Color color) {
    return MeshBuilder("Plane").Plane({}, size, divisions, divisions, color).Build();
}

}  // namespace narik
