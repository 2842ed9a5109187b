#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace narik {
namespace {

constexpr int kPlayerLayer = 9;  // any layer but the default one

using test::EventLog;
using test::PhysicsTestScene;

// A walker as the game moves its player: a horizontal move, then gravity, each frame.
class Walker : public Component {
  public:
    Vec3 walk;
    float fall = 0;
    std::vector<bool> grounded;
    void Update() override {
        auto& cc = *GetComponent<CharacterController>();
        float dt = time().deltaTime;
        if (cc.isGrounded() && fall < 0) fall = -2.f;
        cc.Move(walk * dt);
        fall += -9.81f * dt;
        cc.Move(Vec3{0, fall * dt, 0});
        grounded.push_back(cc.isGrounded());
    }
};

struct WalkScene : PhysicsTestScene {
    GameObject& player = engine.CreateObject("player");
    CharacterController& cc = player.AddComponent<CharacterController>();
    Walker& walker = player.AddComponent<Walker>();
    EventLog& log = player.AddComponent<EventLog>();
    WalkScene() {
        player.layer = kPlayerLayer;
        cc.SetCenter({0, 1, 0});
        cc.SetHeight(2.f);
        cc.SetRadius(0.4f);
        cc.stepOffset = 0.35f;
    }
    void Walk(Vec3 velocity, float seconds) {
        walker.walk = velocity;
        Run(seconds);
    }
};

TEST(PhysicsCharacter, settles_on_the_ground_and_climbs_a_kerb_within_its_step_offset) {
    WalkScene s;
    s.Ground();
    s.Box("kerb", {0, 0.15f, 6}, {10, 0.3f, 6});  // top at 0.3, from z = 3 to 9
    s.player.transform().SetPosition({0, 0.5f, 0});
    s.Walk({}, 0.5f);
    EXPECT_TRUE(s.cc.isGrounded());
    EXPECT_NEAR(s.player.transform().position().y, s.cc.skinWidth, 0.02f);
    s.Walk({0, 0, 4}, 1.5f);
    EXPECT_GT(s.player.transform().position().z, 5.5f);
    EXPECT_NEAR(s.player.transform().position().y, 0.3f + s.cc.skinWidth, 0.03f);
    EXPECT_TRUE(s.cc.isGrounded());
}

TEST(PhysicsCharacter, is_blocked_by_a_wall_slides_along_it_and_reports_the_hit) {
    WalkScene s;
    s.Ground();
    GameObject& wall = s.Box("wall", {0, 0.5f, 3}, {40, 1, 0.4f});  // 1 m high, near face at z = 2.8
    s.player.transform().SetPosition({0, 0.1f, 0});
    s.Walk({3, 0, 3}, 2.f);
    Vec3 p = s.player.transform().position();
    EXPECT_LT(p.z, 2.8f - 0.4f + 0.01f) << "never inside the wall";
    EXPECT_GT(p.z, 2.8f - 0.4f - s.cc.skinWidth - 0.05f) << "pressed against it";
    EXPECT_GT(p.x, 5.0f) << "keeps sliding along the wall";
    EXPECT_LT(p.y, 0.2f) << "a 1 m wall is no step";
    EXPECT_TRUE(s.cc.collisionFlags() & kCollisionBelow);
    bool sawWall = false;
    for (auto& hit : s.log.controllerHits) {
        if (hit.collider != wall.GetComponent<Collider>()) continue;
        sawWall = true;
        EXPECT_NEAR(hit.normal.z, -1.f, 0.05f);
        EXPECT_EQ(hit.controller, &s.cc);
    }
    EXPECT_TRUE(sawWall);
}

TEST(PhysicsCharacter, walks_down_a_mesh_slope_without_leaving_the_ground) {
    WalkScene s;
    // A 20° ramp down along +Z, then flat ground, as a triangle mesh.
    float drop = 10.f * std::tan(20.f * math::kDeg2Rad);
    GameObject& ramp = s.engine.CreateObject("ramp");
    ramp.AddComponent<MeshCollider>(
        std::vector<Vec3>{
            {-5, 0, 0}, {5, 0, 0}, {-5, -drop, 10}, {5, -drop, 10}, {-5, -drop, 30}, {5, -drop, 30}},
        std::vector<std::uint32_t>{0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5});
    s.player.transform().SetPosition({0, 0.2f, 0.5f});
    s.Walk({}, 0.3f);
    s.Walk({0, 0, 5}, 2.5f);
    EXPECT_GT(s.player.transform().position().z, 10.f);
    int airborne = 0;
    for (std::size_t i = 20; i < s.walker.grounded.size(); ++i) airborne += !s.walker.grounded[i];
    EXPECT_EQ(airborne, 0) << "no frame in the air on the way down";
    EXPECT_NEAR(s.player.transform().position().y, -drop + s.cc.skinWidth, 0.05f);
}

}  // namespace
}  // namespace narik
