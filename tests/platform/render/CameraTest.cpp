/*
 * Checks the camera's projection maths, then what the renderer puts into a frame: which meshes
 * each view draws, in how many copies and in what order, and which cast shadows. The projection
 * tests call the camera directly and run no frame. The render tests share a fixture with a null
 * backend; they place objects, run engine.Frame, then read the FrameData it left behind. Draws are
 * matched to objects by mesh pointer, so tests that must tell equal shapes apart build a separate
 * mesh for each.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace narik {
namespace {

constexpr int kIconLayer = 14;  // a layer the main camera leaves out

Camera& MakeCamera(Engine& engine, Vec3 position, Vec3 euler) {
    GameObject& o = engine.CreateObject("Camera");
    o.transform().SetPositionAndRotation(position, Quat::Euler(euler));
    return o.AddComponent<Camera>();
}

TEST(Camera, projects_the_left_handed_world_with_right_on_the_right_and_up_on_top) {
    Engine engine;
    struct Case {
        Vec3 cameraEuler;
        Vec3 point;
        int expectX;  // -1 left of centre, 0 centre, 1 right
        int expectY;
    };
    // Looking along +Z, then turned right (yaw 90) to look along +X, whose right is -Z.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 10}, 0, 0},   {{0, 0, 0}, {3, 0, 10}, 1, 0},  {{0, 0, 0}, {-3, 0, 10}, -1, 0},
        {{0, 0, 0}, {0, 3, 10}, 0, 1},   {{0, 90, 0}, {10, 0, 0}, 0, 0}, {{0, 90, 0}, {10, 0, -3}, 1, 0},
        {{0, 90, 0}, {10, 2, 3}, -1, 1},
    };
    for (const Case& c : cases) {
        Camera& cam = MakeCamera(engine, {0, 0, 0}, c.cameraEuler);
        Vec3 v = cam.WorldToViewportPoint(c.point);
        EXPECT_GT(v.z, 0.f) << "a point in front has positive depth";
        // Viewport coordinates have 0.5 at the centre; the band from 0.49 to 0.51 counts as
        // centred, so rounding cannot flip a case.
        auto side = [](float f) { return f > 0.51f ? 1 : (f < 0.49f ? -1 : 0); };
        EXPECT_EQ(side(v.x), c.expectX) << c.point.x << "," << c.point.y << "," << c.point.z;
        EXPECT_EQ(side(v.y), c.expectY) << c.point.x << "," << c.point.y << "," << c.point.z;
    }
    Camera& cam = MakeCamera(engine, {0, 0, 0}, {0, 0, 0});
    EXPECT_LT(cam.WorldToViewportPoint({0, 0, -5}).z, 0.f);
}

TEST(Camera, front_faces_project_clockwise_as_the_renderer_expects) {
    // The GL device culls with glFrontFace(GL_CW): a face turned to the camera must wind clockwise
    // in normalised device coordinates (x right, y up).
    Engine engine;
    // The eye stands within the box's width and height, 5 m before its face at z = -1, so just
    // that face's two triangles are turned to it.
    Camera& cam = MakeCamera(engine, {0.4f, 0.7f, -6}, {5, 8, 0});
    MeshPtr box = MeshBuilder::MakeBox({2, 2, 2});
    Mat4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
    int facing = 0;
    for (std::size_t t = 0; t < box->indices.size(); t += 3) {
        Vec3 a = box->positions[box->indices[t]], b = box->positions[box->indices[t + 1]],
             c = box->positions[box->indices[t + 2]];
        Vec3 n = Vec3::Cross(b - a, c - a);
        // The box has no transform, so mesh positions serve as world positions. A triangle whose
        // normal points away from the eye is skipped, since its projected winding is reversed.
        if (Vec3::Dot(n, cam.transform().position() - a) <= 0.f) continue;
        ++facing;
        Vec3 pa = viewProj.MultiplyPoint(a), pb = viewProj.MultiplyPoint(b), pc = viewProj.MultiplyPoint(c);
        // Twice the signed area of the projected triangle. With y up, negative means clockwise:
        // (0,0), (0,1), (1,0) gives 0 * 0 - 1 * 1 = -1.
        float area = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
        EXPECT_LT(area, 0.f);
    }
    // Without this count the test would pass even if the loop had skipped all the triangles.
    EXPECT_GE(facing, 2);
}

TEST(Camera, orthographic_size_is_half_the_visible_height) {
    Engine engine;
    engine.services().Provide(std::make_unique<Screen>());  // 1280 × 720
    // The map camera: straight down, north (+Z) at the top.
    Camera& map = MakeCamera(engine, {100, 50, -200}, {90, 0, 0});
    map.orthographic = true;
    // Half the height is 40 m, so the top edge lies at z = -200 + 40 = -160 and the right edge 40
    // * 1280 / 720 = 71.1 m east of the centre. The depth of 50 is the drop from the camera to the
    // ground.
    map.orthographicSize = 40.f;
    Vec3 top = map.WorldToViewportPoint({100, 0, -160});
    EXPECT_NEAR(top.x, 0.5f, 1e-4f);
    EXPECT_NEAR(top.y, 1.f, 1e-4f);
    Vec3 right = map.WorldToViewportPoint({100 + 40.f * 1280.f / 720.f, 0, -200});
    EXPECT_NEAR(right.x, 1.f, 1e-4f);
    EXPECT_NEAR(right.y, 0.5f, 1e-4f);
    EXPECT_NEAR(top.z, 50.f, 1e-3f);
}

TEST(Camera, screen_point_ray_passes_back_through_the_world_point) {
    Engine engine;
    engine.services().Provide(std::make_unique<Screen>());
    Camera& cam = MakeCamera(engine, {3, 4, -10}, {20, -30, 0});
    Vec3 world{-2, 1, 5};
    Vec3 s = cam.WorldToScreenPoint(world);
    ViewRay ray = cam.ScreenPointToRay({s.x, s.y});
    Vec3 toPoint = world - ray.origin;
    // Projects the point onto the ray. The formula holds for a direction of unit length, so the
    // test also relies on ScreenPointToRay returning one.
    Vec3 closest = ray.origin + ray.direction * Vec3::Dot(toPoint, ray.direction);
    EXPECT_LT(Vec3::Distance(closest, world), 1e-2f);
}

// The renderer is installed before a test makes its objects. Objects, cameras and settings have to
// be in place before engine.Frame, since that call is what brings the frame data up to date.
struct RenderFixture : ::testing::Test {
    Engine engine;
    void SetUp() override { InstallRenderer(engine, std::make_shared<NullRenderBackend>(true)); }
    Renderer& renderer() { return *engine.service<Renderer>(); }
    MeshRenderer& Add(const std::string& name, MeshPtr mesh, MaterialPtr material, Vec3 at, int layer = 0) {
        GameObject& o = engine.CreateObject(name);
        o.layer = layer;
        o.transform().SetPosition(at);
        return o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }
    // Counts copies rather than draws: an item with 50 instances adds 50. Just the opaque list is
    // searched, not the shadow casters.
    static int CountMesh(const ViewData& v, const Mesh* mesh) {
        int n = 0;
        for (const DrawItem& d : v.opaque)
            if (d.mesh == mesh) n += static_cast<int>(d.instanceCount);
        return n;
    }
};

TEST_F(RenderFixture, Render_a_layer_left_out_of_a_cameras_mask_is_drawn_only_by_the_camera_that_has_it) {
    Camera& main = MakeCamera(engine, {0, 2, -20}, {0, 0, 0});
    main.gameObject().tag = "MainCamera";
    EXPECT_EQ(main.cullingMask, layers::kAll) << "a camera draws every layer unless told otherwise";
    main.cullingMask = layers::kAll & ~layers::Bit(kIconLayer);
    Camera& map = MakeCamera(engine, {0, 60, 0}, {90, 0, 0});
    map.orthographic = true;
    map.orthographicSize = 50.f;
    map.cullingMask = layers::kAll;
    // A camera with a target texture gets a view of its own that carries the texture's id, while
    // the main camera's view has target 0.
    map.targetTexture = RenderTexture::Create(engine, 256, 144);
    MeshPtr box = MeshBuilder::MakeBox({1, 1, 1});
    MeshPtr icon = MeshBuilder::MakeCylinder(2, 0.1f, 8);
    auto mat = Material::Create("M", Color::White());
    Add("House", box, mat, {0, 0, 0});
    Add("Icon", icon, mat, {0, 30, 0}, kIconLayer);
    engine.Frame(1.f / 60);
    const FrameData& f = renderer().frame();
    ASSERT_EQ(f.views.size(), 2u);
    const ViewData& mapView = f.views[0];  // targets draw first
    const ViewData& mainView = f.views[1];
    EXPECT_EQ(mapView.target, map.targetTexture->id());
    EXPECT_NE(mapView.target, 0u);
    EXPECT_EQ(CountMesh(mapView, icon.get()), 1);
    EXPECT_EQ(CountMesh(mapView, box.get()), 1);
    EXPECT_EQ(CountMesh(mainView, icon.get()), 0);
    EXPECT_EQ(CountMesh(mainView, box.get()), 1);
}

TEST_F(RenderFixture, Render_equal_mesh_and_material_draw_as_one_instanced_call_and_hidden_ones_not_at_all) {
    Camera& main = MakeCamera(engine, {0, 5, -30}, {10, 0, 0});
    main.gameObject().tag = "MainCamera";
    MeshPtr lamp = MeshBuilder::MakeCylinder(0.1f, 6, 6);
    auto mat = Material::Create("Lamp", Color::White());
    // Remainder and integer division lay the lamps out in 5 rows of 10, x from -15 to 12 and z
    // from 0 to 20, ahead of the camera at z = -30.
    for (int i = 0; i < 50; ++i)
        Add("Lamp", lamp, mat,
            {static_cast<float>(i % 10) * 3.f - 15.f, 0, static_cast<float>(i / 10) * 5.f});
    Add("Behind", lamp, mat, {0, 0, -80});  // behind the camera
    MeshRenderer& off = Add("Switched off", lamp, mat, {0, 0, 10});
    off.gameObject().SetActive(false);
    engine.Frame(1.f / 60);
    const ViewData& v = renderer().frame().views.at(0);
    // Of 52 lamps, the one behind the camera and the inactive one must be missing, which leaves
    // one draw of exactly 50 copies. The instance array serves the whole frame, so it may be
    // longer.
    ASSERT_EQ(v.opaque.size(), 1u);
    EXPECT_EQ(v.opaque[0].instanceCount, 50u);
    EXPECT_EQ(renderer().frame().instances.size() >= 50u, true);
}

TEST_F(RenderFixture, Render_things_too_small_to_see_are_left_out_and_small_casters_stop_casting_sooner) {
    Camera& main = MakeCamera(engine, {0, 1, 0}, {0, 0, 0});
    main.gameObject().tag = "MainCamera";
    GameObject& sun = engine.CreateObject("Sun");
    sun.transform().SetRotation(Quat::Euler(50, 30, 0));
    sun.AddComponent<Light>(LightType::Directional, Color::White(), 1.f);
    // A 20 cm cube: its bounding sphere's radius spans 0.17 m × 623 px / distance on a 720-row screen.
    auto mat = Material::Create("Pebble", Color::White());
    // A mesh of its own keeps each pebble from merging with the others, so each distance can be
    // checked alone. They stand in one line of sight; being hidden behind the nearest does not
    // drop a draw.
    std::vector<const Mesh*> meshes;
    for (float z : {10.f, 30.f, 90.f, 200.f}) {
        MeshPtr own = MeshBuilder::MakeBox({0.2f, 0.2f, 0.2f});
        meshes.push_back(own.get());
        Add("Pebble", own, mat, {0, 1, z});
    }
    engine.Frame(1.f / 60);
    const FrameData& f = renderer().frame();
    const ViewData& v = f.views.at(0);
    // The radius on screen is 0.173 * 623 / z: 10.8, 3.6, 1.2 and 0.54 px. The draw limit must
    // fall between the last two and the shadow limit between the first two.
    EXPECT_EQ(CountMesh(v, meshes[0]), 1);
    EXPECT_EQ(CountMesh(v, meshes[1]), 1);
    EXPECT_EQ(CountMesh(v, meshes[2]), 1) << "1.2 px at 90 m: still a dot";
    EXPECT_EQ(CountMesh(v, meshes[3]), 0) << "half a pixel at 200 m";
    ASSERT_TRUE(f.shadow.enabled);
    auto casts = [&](const Mesh* m) {
        for (const DrawItem& d : f.shadow.casters)
            if (d.mesh == m) return true;
        return false;
    };
    EXPECT_TRUE(casts(meshes[0])) << "11 px at 10 m";
    EXPECT_FALSE(casts(meshes[1])) << "3.6 px at 30 m: seen, but its shadow would be a speck";
}

TEST_F(RenderFixture, Render_people_are_drawn_within_the_detail_distance_and_cast_shadows_nearer) {
    Camera& main = MakeCamera(engine, {0, 1, 0}, {0, 0, 0});
    main.gameObject().tag = "MainCamera";
    GameObject& sun = engine.CreateObject("Sun");
    sun.transform().SetRotation(Quat::Euler(50, 30, 0));
    sun.AddComponent<Light>(LightType::Directional, Color::White(), 1.f);
    auto* settings = engine.service<RenderSettings>();
    ASSERT_NE(settings, nullptr);
    // The limits split the three distances: 15 m is within both, 40 m is within the first alone,
    // and 80 m is beyond both.
    settings->detailDistance = 60.f;
    settings->detailShadowDistance = 20.f;
    auto mat = Material::Create("Person", Color::White());
    std::vector<const Mesh*> people, posts;
    for (float z : {15.f, 40.f, 80.f}) {
        MeshPtr person = MeshBuilder::MakeBox({0.5f, 1.7f, 0.3f});
        Add("Person", person, mat, {0, 0.85f, z}).detail = true;
        people.push_back(person.get());
        // The post is the control, equal in size and depth. At 80 m its bounding radius still
        // spans about 7 px, so the person there is dropped for distance, not for size.
        MeshPtr post = MeshBuilder::MakeBox({0.5f, 1.7f, 0.3f});
        Add("Post", post, mat, {2, 0.85f, z});
        posts.push_back(post.get());
    }
    engine.Frame(1.f / 60);
    const FrameData& f = renderer().frame();
    const ViewData& v = f.views.at(0);
    auto casts = [&](const Mesh* m) {
        for (const DrawItem& d : f.shadow.casters)
            if (d.mesh == m) return true;
        return false;
    };
    EXPECT_EQ(CountMesh(v, people[0]), 1);
    EXPECT_EQ(CountMesh(v, people[1]), 1);
    EXPECT_EQ(CountMesh(v, people[2]), 0) << "beyond the detail distance";
    EXPECT_EQ(CountMesh(v, posts[2]), 1) << "the same size, not a detail: still drawn";
    EXPECT_TRUE(casts(people[0]));
    EXPECT_FALSE(casts(people[1])) << "seen, but beyond the detail shadow distance";
    EXPECT_TRUE(casts(posts[1]));
}

TEST_F(RenderFixture, Render_far_off_a_renderer_draws_its_stand_in_and_an_empty_stand_in_draws_nothing) {
    Camera& main = MakeCamera(engine, {0, 2, 0}, {0, 0, 0});
    main.gameObject().tag = "MainCamera";
    main.farClipPlane = 1000.f;
    auto mat = Material::Create("City", Color::White());
    struct Block {
        MeshPtr full, standIn;
        MeshRenderer* renderer;
    };
    std::vector<Block> blocks;
    for (float z : {100.f, 300.f}) {
        Block b{MeshBuilder::MakeBox({20, 10, 20}), MeshBuilder::MakeBox({20, 10, 20}), nullptr};
        b.renderer = &Add("Block", b.full, mat, {0, 5, z});
        b.renderer->lodMesh = b.standIn;
        b.renderer->lodDistance = 150.f;  // from the block's nearest side
        blocks.push_back(b);
    }
    MeshRenderer& glass = Add("Glass", MeshBuilder::MakeBox({20, 2, 1}), mat, {0, 5, 300});
    glass.lodMesh = std::make_shared<Mesh>();
    glass.lodDistance = 150.f;
    engine.Frame(1.f / 60);
    const ViewData& v = renderer().frame().views.at(0);
    EXPECT_EQ(CountMesh(v, blocks[0].full.get()), 1) << "its near side is 90 m off";
    EXPECT_EQ(CountMesh(v, blocks[0].standIn.get()), 0);
    EXPECT_EQ(CountMesh(v, blocks[1].full.get()), 0);
    EXPECT_EQ(CountMesh(v, blocks[1].standIn.get()), 1) << "290 m off";
    EXPECT_EQ(CountMesh(v, glass.mesh.get()), 0);
    EXPECT_EQ(v.opaque.size(), 2u) << "the empty stand-in is no draw at all";
}

// Two blocks 40 m apart whose stand-ins also draw as one group's, seen from 100 m (near: each its
// own) and 400 m (far: the group alone), by the street camera and by a map camera.
TEST_F(RenderFixture,
       Render_a_group_stand_in_draws_where_its_whole_group_is_far_and_its_blocks_then_draw_nothing) {
    auto mat = Material::Create("City", Color::White());
    MeshBuilder group("Group");
    std::vector<MeshRenderer*> blocks;
    std::vector<MeshPtr> standIns;
    for (float x : {-20.f, 20.f}) {
        MeshPtr standIn = MeshBuilder("StandIn").Box({x, 5, 0}, {20, 10, 20}, Color::White()).Build();
        MeshRenderer& b =
            Add("Block", MeshBuilder("Full").Box({x, 5, 0}, {20, 10, 20}, Color::White()).Build(), mat, {});
        b.lodMesh = standIn;
        b.lodDistance = 150.f;
        group.Append(*standIn, Mat4::Identity());
        blocks.push_back(&b);
        standIns.push_back(standIn);
    }
    MeshPtr joined = group.Build();
    MeshRenderer& far = Add("Far", joined, mat, {});
    far.lodMesh = joined;
    far.lodDistance = 150.f;
    far.onlyFar = true;
    // Each block hands over by the bounds of the whole group, not its own. Blocks and group then
    // measure the same distance against the same limit, so the group appears just when the blocks
    // stop, with neither a gap nor a double draw.
    for (MeshRenderer* b : blocks) b->handOverBounds = joined->bounds();

    struct Case {
        const char* what;
        Vec3 eye, look;
        bool map;
        int fullBlocks, standInBlocks, groups;
    };
    const Case cases[] = {
        {"near: each block in full", {0, 2, -100}, {0, 0, 0}, false, 2, 0, 0},
        {"the nearer block near, the other far but their group not",
         {-170, 2, 0},
         {0, 90, 0},
         false,
         1,
         1,
         0},
        {"far: the group alone", {0, 2, -400}, {0, 0, 0}, false, 0, 0, 1},
        {"a map camera: the group alone", {0, 300, 0}, {90, 0, 0}, true, 0, 0, 1},
    };
    for (const Case& c : cases) {
        Camera& cam = MakeCamera(engine, c.eye, c.look);
        cam.gameObject().tag = "MainCamera";
        cam.farClipPlane = 1000.f;
        cam.orthographic = c.map;
        cam.orthographicSize = 100.f;
        engine.Frame(1.f / 60);
        const ViewData& v = renderer().frame().views.at(0);
        int full = 0, standIn = 0;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            full += CountMesh(v, blocks[i]->mesh.get());
            standIn += CountMesh(v, standIns[i].get());
        }
        EXPECT_EQ(full, c.fullBlocks) << c.what;
        EXPECT_EQ(standIn, c.standInBlocks) << c.what;
        EXPECT_EQ(CountMesh(v, joined.get()), c.groups) << c.what;
        // The camera is removed and a frame runs without it, so that views.at(0) belongs to the
        // next case's own camera.
        engine.Destroy(cam.gameObject());
        engine.Frame(1.f / 60);
    }
}

TEST_F(RenderFixture, Render_opaque_draws_go_nearest_first_and_a_map_camera_may_draw_every_other_frame) {
    Camera& main = MakeCamera(engine, {0, 2, 0}, {0, 0, 0});
    main.gameObject().tag = "MainCamera";
    Camera& map = MakeCamera(engine, {0, 60, 0}, {90, 0, 0});
    map.orthographic = true;
    map.orthographicSize = 80.f;
    map.targetTexture = RenderTexture::Create(engine, 256, 256);
    // An interval of 2 gives 3 map views in 6 frames. Counting them over the whole run leaves open
    // which frame the map starts with.
    map.renderInterval = 2;
    std::vector<MeshPtr> boxes;
    // The boxes are added out of order, each with its own mesh and material so that no two merge.
    // Nearest first means 10, 35, 60, which is indices 1, 2, 0.
    for (float z : {60.f, 10.f, 35.f}) {
        boxes.push_back(MeshBuilder::MakeBox({4, 4, 4}));
        Add("Box", boxes.back(), Material::Create("M" + std::to_string(z), Color::White()), {0, 2, z});
    }
    int mapViews = 0;
    for (int frame = 0; frame < 6; ++frame) {
        engine.Frame(1.f / 60);
        for (const ViewData& v : renderer().frame().views) {
            if (v.target != 0) {
                ++mapViews;
                continue;
            }
            ASSERT_EQ(v.opaque.size(), 3u);
            EXPECT_EQ(v.opaque[0].mesh, boxes[1].get());
            EXPECT_EQ(v.opaque[1].mesh, boxes[2].get());
            EXPECT_EQ(v.opaque[2].mesh, boxes[0].get());
        }
    }
    EXPECT_EQ(mapViews, 3);
}

TEST_F(RenderFixture, Render_texture_keeps_its_id_when_resized) {
    auto target = RenderTexture::Create(engine, 100, 50);
    std::uint32_t id = target->texture().id;
    EXPECT_NE(id, 0u);
    // The id must outlast a resize, so that whoever kept it still names the same texture; just the
    // size in the handle changes.
    target->SetSize(512, 288);
    EXPECT_EQ(target->texture(), (TextureHandle{id, 512, 288}));
    auto* backend = dynamic_cast<NullRenderBackend*>(&renderer().backend());
    ASSERT_NE(backend, nullptr);
    // Read after the resize, so the drop of one comes from releasing the target alone.
    std::size_t live = backend->liveTextures();
    target.reset();
    EXPECT_EQ(backend->liveTextures(), live - 1);
}

}  // namespace
}  // namespace narik
