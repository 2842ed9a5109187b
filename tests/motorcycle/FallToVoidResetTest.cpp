#include <gtest/gtest.h>

#include <string>

#include "motorcycle/FallToVoidReset.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "player/PlayerMovement.h"
#include "tests/support/StreetFixture.h"

namespace narik {
namespace {

using test::StreetFixture;

// West of the city's edge wall: nothing to stand on down to the bottom of the world.
constexpr Vec3 kVoid{-60.f, -14.f, -600.f};
constexpr float kAbove = 3.f;        // how high above its last ground a fallen player comes back
constexpr float kThreshold = -15.f;  // below this the player has fallen
constexpr float kCheck = 1.5f;       // seconds between two checks

void Teleport(GameObject& player, Vec3 to) {
    auto* controller = player.GetComponent<CharacterController>();
    controller->SetEnabled(false);
    player.transform().SetPosition(to);
    controller->SetEnabled(true);
}

// A low building's roof, within the reach of a player standing on it.
Vec3 RoofTop(const Engine& engine) {
    for (GameObject* b : engine.FindGameObjectsWithTag("Building")) {
        auto* box = b->GetComponent<BoxCollider>();
        if (!box) continue;
        const Bounds bounds = box->bounds();
        if (bounds.size().y > 4.f && bounds.size().y < 9.f && bounds.size().x > 6.f && bounds.size().z > 6.f)
            return {bounds.center.x, bounds.max().y, bounds.center.z};
    }
    return {};
}

struct FallCase {
    std::string name;
    bool riding;
    bool onRoof;
};

class FallRecovery : public ::testing::TestWithParam<FallCase> {};

TEST_P(FallRecovery, a_fall_below_the_world_comes_back_three_metres_above_the_last_ground) {
    const FallCase& c = GetParam();
    StreetFixture f;
    GameObject& player = f.naik->gameObject();
    const Vec3 roof = RoofTop(f.engine);
    if (c.onRoof) {
        ASSERT_GT(roof.y, 4.f);
        Teleport(player, roof + Vec3{0, 0.05f, 0});
    }
    f.Run(0.5f);
    const float ground = c.onRoof ? roof.y : player.transform().position().y;
    if (c.riding) {
        ASSERT_TRUE(f.Mount());
    }
    f.Run(2 * kCheck);  // sampled at least once standing (or sitting) there
    const Vec3 stood = player.transform().position();
    GameObject& fallen = c.riding ? *f.motor : player;
    if (c.riding) {
        f.body->SetPosition(kVoid, true);
    } else {
        Teleport(player, kVoid);
    }
    ASSERT_TRUE(f.RunUntil([&] { return fallen.transform().position().y < kThreshold; }, 3.f));
    float late = 0.f;
    const bool back = f.RunUntil(
        [&] {
            late += StreetFixture::kFrame;
            return fallen.transform().position().y > 0.f;
        },
        2 * kCheck);
    ASSERT_TRUE(back) << "still falling at y " << fallen.transform().position().y;
    EXPECT_LE(late, kCheck + 2 * StreetFixture::kFrame) << "caught on the first check below the threshold";
    const Vec3 at = fallen.transform().position();
    EXPECT_NEAR(at.x, stood.x, 0.05f);
    EXPECT_NEAR(at.z, stood.z, 0.05f);
    EXPECT_NEAR(at.y, ground + kAbove, 0.01f);
    if (c.riding) {
        EXPECT_EQ(f.body->velocity().Length(), 0.f);
        EXPECT_TRUE(f.naik->d_IsNaikMotor);
        EXPECT_LT(Vec3::Distance(player.transform().position(), at), 2.f) << "the rider comes along";
    } else {
        EXPECT_EQ(player.GetComponent<PlayerMovement>()->velocity.y, 0.f);
        EXPECT_TRUE(player.GetComponent<CharacterController>()->enabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Ground, FallRecovery,
                         ::testing::Values(FallCase{"on_foot_from_the_street", false, false},
                                           FallCase{"on_foot_from_a_roof", false, true},
                                           FallCase{"riding_from_the_street", true, false}),
                         [](const ::testing::TestParamInfo<FallCase>& info) { return info.param.name; });

TEST(FallRecovery, a_fall_before_any_ground_was_found_goes_back_to_the_scenes_starting_point) {
    StreetFixture f;
    Vec3 start;  // where the scene puts the player, before it arrives at the door
    f.Load([&] { start = f.engine.FindObjectOfType<NaikMotor>()->transform().position(); });
    GameObject& player = f.naik->gameObject();
    Teleport(player, kVoid);  // before the first check has looked under the player
    ASSERT_TRUE(f.RunUntil([&] { return player.transform().position().y > 0.f; }, 3 * kCheck));
    const Vec3 at = player.transform().position();
    EXPECT_NEAR(at.x, start.x, 0.05f);
    EXPECT_NEAR(at.z, start.z, 0.05f);
    EXPECT_NEAR(at.y, start.y + kAbove, 0.05f);
}

TEST(FallRecovery, exactly_at_the_threshold_nothing_happens_and_just_below_it_the_next_check_resets) {
    StreetFixture f;
    GameObject& player = f.naik->gameObject();
    f.Run(2 * kCheck);
    const Vec3 stood = player.transform().position();
    // Held in the air: no gravity while the walking controller is off.
    player.GetComponent<PlayerMovement>()->SetEnabled(false);
    Teleport(player, {kVoid.x, kThreshold, kVoid.z});
    f.Run(2 * kCheck + 0.1f);
    EXPECT_EQ(player.transform().position().y, kThreshold);
    Teleport(player, {kVoid.x, kThreshold - 0.01f, kVoid.z});
    ASSERT_TRUE(f.RunUntil([&] { return player.transform().position().y > 0.f; }, kCheck + 0.05f));
    EXPECT_NEAR(player.transform().position().y, stood.y + kAbove, 0.05f);
}

}  // namespace
}  // namespace narik
