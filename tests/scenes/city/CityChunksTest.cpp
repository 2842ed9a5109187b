#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/GameLayers.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/city/models/CityChunks.h"

namespace narik::city {
namespace {

// Two houses in one cell and a lamp in the next, as the street's builders add them.
int BuildAndEmit(Engine& engine, bool keepGeometry, float farDistance = 0.f) {
    // With cells of 160, the houses at x 10 and 40 fall in the first cell and the lamp at 200 in
    // the second.
    CityChunks chunks(160.f, keepGeometry);
    chunks.farDistance = farDistance;
    for (float x : {10.f, 40.f}) {
        ModelParts& house = chunks.At({x, -10.f}, layers::kBuilding, true);
        house.body.Box({x, 3, -10}, {8, 6, 8}, Color::White());
        house.glass.Box({x, 3, -5.9f}, {2, 1, 0.1f}, Color::White());
        house.far.Box({x, 3, -10}, {8, 6, 8}, Color::White());
    }
    chunks.At({200.f, -10.f}, layers::kDefault, true)
        .glow.Box({200, 5, -10}, {0.5f, 0.5f, 0.5f}, Color::White());
    GameObject& root = engine.CreateObject("Model");
    return chunks.Emit(engine, root.transform(), CityMaterials::Create());
}

TEST(CityChunks, cells_draw_their_walls_with_shadows_and_their_glass_and_lamps_without) {
    Engine engine;
    // One renderer each for the walls, the glass and the lamp; the two houses add no more because
    // they share a cell.
    EXPECT_EQ(BuildAndEmit(engine, true), 3);
    int walls = 0, glassOrLamps = 0;
    for (MeshRenderer* r : engine.Find("Model")->GetComponentsInChildren<MeshRenderer>()) {
        ASSERT_TRUE(r->mesh);
        if (r->sharedMaterial()->name == "Kota") {
            ++walls;
            EXPECT_TRUE(r->castShadows);
            // Two boxes of 12 triangles, so both houses must have gone into the same mesh.
            EXPECT_EQ(r->mesh->triangleCount(), 24u) << "both houses in one mesh";
        } else {
            ++glassOrLamps;
            EXPECT_FALSE(r->castShadows) << r->sharedMaterial()->name;
        }
    }
    EXPECT_EQ(walls, 1);
    EXPECT_EQ(glassOrLamps, 2);
}

TEST(CityChunks, far_off_cells_draw_their_buildings_stand_ins_and_no_glass_or_lamps) {
    Engine engine;
    EXPECT_EQ(BuildAndEmit(engine, true, 150.f), 3);
    for (MeshRenderer* r : engine.Find("Model")->GetComponentsInChildren<MeshRenderer>()) {
        // Glass and lamps must have a far mesh that is present but empty, so they vanish at a
        // distance. A missing one means something else: the renderer keeps its near mesh, as the
        // paint in the ground test does.
        ASSERT_TRUE(r->lodMesh) << r->sharedMaterial()->name;
        EXPECT_FLOAT_EQ(r->lodDistance, 150.f);
        if (r->sharedMaterial()->name == "Kota")
            EXPECT_EQ(r->lodMesh->triangleCount(), 24u) << "the two houses' stand-ins";
        else
            EXPECT_EQ(r->lodMesh->triangleCount(), 0u) << r->sharedMaterial()->name;
    }
}

TEST(CityChunks, ground_cells_draw_their_bare_surfaces_far_off_when_their_models_give_them_any) {
    Engine engine;
    CityChunks chunks(160.f, true);
    chunks.farDistance = 150.f;
    // A street cell: the slab and its paint, of which only the slab is drawn far off.
    ModelParts& street = chunks.At({10.f, 10.f}, layers::kJalanan, false);
    street.body.Box({10, -0.1f, 10}, {20, 0.2f, 8}, Color::White());
    // Paint is a top face only, so the near mesh has 12 + 2 triangles and the far one the slab's
    // 12.
    street.body.Box({10, 0.01f, 10}, {3, 0.01f, 0.1f}, Color::White(), MeshBuilder::kTop);
    street.far.Box({10, -0.1f, 10}, {20, 0.2f, 8}, Color::White());
    // A cell with only paint in it keeps its paint at every distance.
    chunks.At({200.f, 10.f}, layers::kJalanan, false)
        .body.Box({200, 0.01f, 10}, {3, 0.01f, 0.1f}, Color::White(), MeshBuilder::kTop);
    GameObject& root = engine.CreateObject("Model");
    // One renderer per cell, as these cells hold nothing but body and far geometry.
    EXPECT_EQ(chunks.Emit(engine, root.transform(), CityMaterials::Create()), 2);
    int withStandIn = 0, without = 0;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        EXPECT_FALSE(r->castShadows);
        if (r->lodMesh) {
            ++withStandIn;
            EXPECT_EQ(r->mesh->triangleCount(), 14u);
            EXPECT_EQ(r->lodMesh->triangleCount(), 12u) << "the slab alone";
        } else {
            ++without;
            EXPECT_EQ(r->mesh->triangleCount(), 2u);
        }
    }
    EXPECT_EQ(withStandIn, 1);
    EXPECT_EQ(without, 1);
}

TEST(CityChunks, the_stand_ins_of_neighbouring_cells_also_draw_as_one_far_off) {
    Engine engine;
    CityChunks chunks(80.f, true);
    chunks.farDistance = 150.f;
    // Groups span two cells, counted downwards below zero: x of -10 is cell -1 and belongs to
    // group -1. Rounding towards zero would put it in group 0 with the first two houses.
    chunks.farGroupCells = 2;
    // Cells (0,0) and (1,0) share a group; (2,0) starts the next; (-1,0) is in the group west of 0.
    for (float x : {10.f, 90.f, 170.f, -10.f}) {
        ModelParts& house = chunks.At({x, 10.f}, layers::kBuilding, true);
        house.body.Box({x, 3, 10}, {8, 6, 8}, Color::White());
        house.far.Box({x, 3, 10}, {8, 6, 8}, Color::White());
    }
    GameObject& root = engine.CreateObject("Model");
    EXPECT_EQ(chunks.Emit(engine, root.transform(), CityMaterials::Create()), 4 + 3);
    std::vector<MeshRenderer*> groups, cells;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>())
        (r->onlyFar ? groups : cells).push_back(r);
    ASSERT_EQ(groups.size(), 3u);
    std::vector<std::size_t> sizes;
    for (MeshRenderer* g : groups) {
        EXPECT_FALSE(g->castShadows);
        // A group has a single mesh for both uses, since it is drawn only from far away.
        EXPECT_EQ(g->lodMesh, g->mesh);
        EXPECT_FLOAT_EQ(g->lodDistance, 150.f);
        sizes.push_back(g->mesh->triangleCount());
    }
    // Sorting makes the check independent of the order in which groups are emitted. The pair of
    // neighbours gives 24 triangles and the two lone houses 12 each.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{12, 12, 24}));
    for (MeshRenderer* c : cells) {
        EXPECT_TRUE(c->castShadows);
        // Each cell hands over to the group that holds its own stand-in.
        int holding = 0;
        for (MeshRenderer* g : groups)
            if (c->handOverBounds.min == g->mesh->bounds().min &&
                c->handOverBounds.max == g->mesh->bounds().max) {
                ++holding;
                EXPECT_TRUE(g->mesh->bounds().Contains(c->lodMesh->bounds().center()));
            }
        EXPECT_EQ(holding, 1);
    }
}

TEST(CityChunks, without_a_picture_to_draw_no_geometry_is_kept) {
    Engine engine;
    // Builders may add boxes as usual even when geometry is not kept; Emit then reports 0 and the
    // root stays without renderers.
    EXPECT_EQ(BuildAndEmit(engine, false), 0);
    EXPECT_TRUE(engine.Find("Model")->GetComponentsInChildren<MeshRenderer>().empty());
}

}  // namespace
}  // namespace narik::city
