/*
 * Checks mesh geometry by walking the index list three at a time and testing winding, stored
 * normals, triangle counts and bounds. ExpectOutwardFaces does the winding check for the solids
 * built around a centre or a vertical axis, while the extrusion is checked by the direction and
 * area of its caps. The other tests cover how appended parts keep their sub-meshes, how bad
 * indices are dropped and how static objects merge by material.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatching.h"

namespace narik {
namespace {

// Every triangle's winding normal points away from the solid's centre line and agrees with the
// stored normal.
void ExpectOutwardFaces(const Mesh& mesh, Vec3 center, bool aboutVerticalAxis) {
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        Vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
             c = mesh.positions[mesh.indices[t + 2]];
        Vec3 n = Vec3::Cross(b - a, c - a).Normalized();
        Vec3 mid = (a + b + c) / 3.f;
        Vec3 out = mid - center;
        // A side face of a tall solid is judged by its distance from the axis, so height is
        // ignored. Flat caps keep theirs: their normal is vertical, and with y removed the dot
        // product would be 0 and fail.
        if (aboutVerticalAxis && std::fabs(n.y) < 0.99f) out.y = 0.f;
        EXPECT_GT(Vec3::Dot(n, out), 0.f) << mesh.name << " triangle " << t / 3;
        EXPECT_GT(Vec3::Dot(n, mesh.normals[mesh.indices[t]]), 0.99f) << mesh.name;
    }
}

TEST(Mesh, builders_make_closed_solids_with_outward_flat_faces) {
    struct Case {
        MeshPtr mesh;
        // Zero means the count is not checked, as for the capsule.
        std::size_t triangles;
        bool aboutAxis;
    };
    // The sphere has 4 rows of 6: single triangles in the two pole rows and quads in the two
    // between, so 6 + 12 + 12 + 6 = 36.
    const Case cases[] = {
        {MeshBuilder::MakeBox({2, 1, 3}), 12, false},
        {MeshBuilder::MakeCylinder(1, 2, 8), 8 * 4, true},  // 8 side quads + two fans of 8
        {MeshBuilder::MakeSphere(1, 4, 6), 2 * 6 * (4 - 1), false},
        {MeshBuilder::MakeCapsule(0.5f, 2, 8), 0, true},
    };
    for (const Case& c : cases) {
        if (c.triangles) {
            EXPECT_EQ(c.mesh->triangleCount(), c.triangles) << c.mesh->name;
        }
        ExpectOutwardFaces(*c.mesh, {}, c.aboutAxis);
        EXPECT_EQ(c.mesh->normals.size(), c.mesh->positions.size());
    }
    // The capsule's height of 2 includes its round ends; were they added on top, the size would be
    // 2 + 2 * 0.5 = 3.
    Aabb capsule = cases[3].mesh->bounds();
    EXPECT_NEAR(capsule.size().y, 2.f, 1e-4f);
    EXPECT_NEAR(capsule.size().x, 1.f, 1e-4f);
}

TEST(Mesh, a_box_leaves_out_the_faces_it_is_told_nobody_sees) {
    struct Case {
        std::uint8_t faces;
        std::vector<Vec3> normals;  // of the faces that remain
    };
    using B = MeshBuilder;
    const Case cases[] = {
        {B::kTop, {Vec3::Up()}},
        {B::kAllFaces & ~B::kBottom,
         {Vec3::Right(), Vec3::Left(), Vec3::Up(), Vec3::Forward(), Vec3::Back()}},
        {B::kAllFaces & ~B::kBack, {Vec3::Right(), Vec3::Left(), Vec3::Up(), Vec3::Down(), Vec3::Forward()}},
        {B::kTop | B::kLeft | B::kRight | B::kFront,
         {Vec3::Up(), Vec3::Left(), Vec3::Right(), Vec3::Forward()}},
    };
    for (const Case& c : cases) {
        MeshPtr mesh = MeshBuilder("Box").Box({1, 2, 3}, {2, 1, 4}, Color::White(), c.faces).Build();
        // Two triangles a face in all, and two found for each listed normal below, leave no room
        // for an extra face. The mask is cast to int because a uint8_t would print as a character.
        ASSERT_EQ(mesh->triangleCount(), 2 * c.normals.size()) << int(c.faces);
        ExpectOutwardFaces(*mesh, {1, 2, 3}, false);
        for (Vec3 n : c.normals) {
            int found = 0;
            for (std::size_t i = 0; i < mesh->indices.size(); i += 3)
                found += Vec3::Dot(mesh->normals[mesh->indices[i]], n) > 0.99f;
            EXPECT_EQ(found, 2) << int(c.faces) << " face " << n.x << "," << n.y << "," << n.z;
        }
    }
}

TEST(Mesh, extrusion_of_a_concave_polygon_has_walls_and_a_cap_facing_up) {
    // An L-shaped footprint, given clockwise: the builder must cope with either winding.
    std::vector<Vec2> l = {{0, 0}, {0, 4}, {2, 4}, {2, 2}, {4, 2}, {4, 0}};
    MeshPtr mesh = MeshBuilder("L").Extrude(l, 0, 3, Color::White(), Color::White(), true, true).Build();
    // Six walls of two triangles, and two caps of 6 - 2 = 4 triangles each, make 20.
    EXPECT_EQ(mesh->triangleCount(), 6u * 2u + 4u * 2u);
    float capArea = 0.f;
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
        Vec3 a = mesh->positions[mesh->indices[t]], b = mesh->positions[mesh->indices[t + 1]],
             c = mesh->positions[mesh->indices[t + 2]];
        // Left unnormalised, since half the length of the cross product is the triangle's area.
        Vec3 n = Vec3::Cross(b - a, c - a);
        // A wall triangle has corners at both heights, so only cap triangles pass this test or the
        // one for the underside.
        if (a.y == 3 && b.y == 3 && c.y == 3) {
            EXPECT_GT(n.y, 0.f);
            capArea += n.Length() * 0.5f;
        }
        if (a.y == 0 && b.y == 0 && c.y == 0) {
            EXPECT_LT(n.y, 0.f);
        }
    }
    EXPECT_NEAR(capArea, 12.f, 1e-3f);  // 4 × 4 minus the 2 × 2 notch
}

TEST(Mesh, builder_keeps_sub_meshes_of_appended_parts_for_their_materials) {
    MeshPtr wall = MeshBuilder::MakeBox({1, 1, 1});
    MeshPtr glass = MeshBuilder::MakeBox({0.5f, 0.5f, 0.1f});
    MeshPtr house = MeshBuilder("House")
                        .Append(*wall, Mat4::Identity())
                        .NextSubMesh()
                        .Append(*glass, Mat4::Identity())
                        .Build();
    ASSERT_EQ(house->subMeshCount(), 2);
    // A box is 12 triangles or 36 indices, so the second part starts where the first ends.
    EXPECT_EQ(house->subMesh(0).indexCount, 36u);
    EXPECT_EQ(house->subMesh(1).firstIndex, 36u);
    EXPECT_EQ(house->subMesh(1).indexCount, 36u);
}

TEST(Mesh, bad_indices_are_dropped_with_a_warning) {
    Mesh m;
    m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    // Index 7 is past the three positions, so the second triangle goes as a whole and the first
    // stays.
    m.indices = {0, 1, 2, 0, 1, 7};
    m.Changed();
    EXPECT_EQ(m.triangleCount(), 1u);
}

TEST(Mesh, static_batches_merge_by_material_and_keep_every_triangle_in_world_space) {
    Engine engine;
    GameObject& root = engine.CreateObject("City");
    auto wall = Material::Create("Wall", Color::White());
    auto glass = Material::Create("Glass", Color::White());
    MeshPtr box = MeshBuilder::MakeBox({1, 1, 1});
    for (int i = 0; i < 20; ++i) {
        GameObject& o = engine.CreateObject("House", &root.transform());
        o.transform().SetPosition({static_cast<float>(i) * 2.f, 0, 0});
        // Materials alternate, ten houses each, so neighbours do not share one and merging has to
        // gather them by material.
        o.AddComponent<MeshRenderer>(box, i % 2 ? wall : glass);
    }
    int batches = CombineStaticBatches(engine, root, 1000.f);
    EXPECT_EQ(batches, 2);
    std::size_t triangles = 0, drawn = 0;
    Aabb all;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        // The merged houses are still found under the root, flagged. Skipping them leaves the
        // combined meshes; counting both would double the triangles.
        if (r->staticBatched) continue;
        ++drawn;
        triangles += r->mesh->triangleCount();
        all.Encapsulate(r->bounds());
    }
    EXPECT_EQ(drawn, 2u);
    EXPECT_EQ(triangles, 20u * 12u);
    // The houses stand at x 0 to 38 and each reaches 0.5 either way, so the bounds match only if
    // every house's position was carried into the combined meshes.
    EXPECT_NEAR(all.min.x, -0.5f, 1e-4f);
    EXPECT_NEAR(all.max.x, 38.5f, 1e-4f);
}

}  // namespace
}  // namespace narik
