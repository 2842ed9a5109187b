#include <gtest/gtest.h>

#include "scenes/city/models/PropModels.h"
#include "scenes/city/models/StreetModels.h"

namespace narik::city {
namespace {

int FacesUp(const Mesh& mesh) {
    int up = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) up += mesh.normals[mesh.indices[i]].y > 0.99f;
    return up;
}

int FacesDown(const Mesh& mesh) {
    int down = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) down += mesh.normals[mesh.indices[i]].y < -0.99f;
    return down;
}

// A pavement of 20 m: a slab with a joint every two metres.
TEST(StreetModels, a_pavement_is_a_slab_with_flat_joints_and_far_off_the_slab_alone) {
    RoadPiece pavement;
    pavement.kind = SurfaceKind::Pavement;
    pavement.rect = {0, 0, 20, 3};
    pavement.top = 0.15f;
    ModelParts parts;
    AddRoadPieceModel(parts, pavement);
    MeshPtr near = parts.body.Build(), far = parts.far.Build();
    const int joints = 9;  // at 2, 4 ... 18 m
    // The slab shows its top and four sides; each joint only its top.
    EXPECT_EQ(near->triangleCount(), 10u + 2u * joints);
    EXPECT_EQ(FacesUp(*near), 2 + 2 * joints);
    EXPECT_EQ(FacesDown(*near), 0) << "nothing sees the underside of what lies on the ground";
    EXPECT_EQ(far->triangleCount(), 10u);
    EXPECT_NEAR(far->bounds().max.y, 0.15f, 1e-4f);
}

// A 5 m kerb of half-metre stones: light and dark by turns near, plain light far off.
TEST(StreetModels, a_striped_kerb_shows_its_stones_tops_and_sides_and_only_the_ends_of_the_line) {
    Prop kerb;
    kerb.kind = PropKind::KerbStripes;
    kerb.size = {0.2f, 0.15f, 5.f};
    ModelParts parts;
    AddPropModel(parts, kerb);
    MeshPtr near = parts.body.Build(), far = parts.far.Build();
    const int stones = 10;
    EXPECT_EQ(near->triangleCount(), static_cast<std::size_t>(stones * 6 + 4));
    EXPECT_EQ(FacesDown(*near), 0);
    int dark = 0;
    for (const Color& c : near->colors) dark += c.r < 0.3f;
    // Five dark stones of three quads; the last of them also closes the line's end.
    EXPECT_EQ(dark, stones / 2 * 12 + 4);
    EXPECT_EQ(far->triangleCount(), 10u);
    EXPECT_NEAR(far->bounds().size().z, 5.f, 1e-3f);
}

}  // namespace
}  // namespace narik::city
