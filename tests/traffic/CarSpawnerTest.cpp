/*
 * Checks how the spawner fills the street round the player from a fixed pool of ten cars. The
 * CarPool fixture prepares a world without cars: the templates, a player at z -40 and a parent
 * object for the loops. A test hangs loops under that parent, makes the spawner, changes its
 * limits if needed and then runs the track, whose first step makes the pool. Cars then move
 * between the active list and the pool, and the two together stay at ten.
 */
#include <gtest/gtest.h>

#include <set>

#include "traffic/CarSpawner.h"
#include "traffic/CarTrack.h"

namespace narik {
namespace {

using test::CarTrack;

class CarPool : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterCarTemplates(track.engine);
        player = &track.engine.CreateObject("Player");
        player->tag = "Player";
        player->transform().SetPosition({0, 0, -40.f});
        player->AddComponent<CapsuleCollider>(0.3f, 1.8f, 1, Vec3{0, 0.9f, 0});
        loops = &track.engine.CreateObject("JalurKendaraan");
    }
    // A straight loop out along x at z, 20 points 6 m apart, back along z + 8.
    GameObject& Loop(float z, const std::string& name) {
        std::vector<Vec3> points;
        for (int i = 0; i < 10; ++i) points.push_back({-30.f + 6.f * static_cast<float>(i), 0, z});
        for (int i = 9; i >= 0; --i) points.push_back({-30.f + 6.f * static_cast<float>(i), 0, z + 8.f});
        GameObject& loop = track.Loop(points, name);
        loop.transform().SetParent(&loops->transform(), true);
        return loop;
    }
    // The fields are filled in before any step runs, and a test that wants another maxCars or
    // spawnTime must also set it before its first step.
    CarSpawner& Spawner() {
        GameObject& o = track.engine.CreateObject("CarSpawner");
        o.transform().SetPosition({0, -20.f, 0});
        auto& s = o.AddComponent<CarSpawner>();
        s.player = player;
        s.pathVehicles = loops;
        for (CarKind kind : kCarKinds) s.carPrefab.push_back(TrafficCarTemplateName(kind));
        return s;
    }
    // Counts drivers in the scene instead of asking the spawner, so a car made or destroyed on the
    // way shows up even if made() does not change.
    int CarsInScene() const { return static_cast<int>(track.engine.FindObjectsOfType<CarAI>(true).size()); }

    CarTrack track;
    GameObject* player = nullptr;
    GameObject* loops = nullptr;
};

TEST_F(CarPool, ten_cars_are_made_once_and_at_most_ten_drive) {
    Loop(0.f, "A");
    Loop(20.f, "B");
    Loop(-20.f, "C");
    CarSpawner& spawner = Spawner();
    track.Step();
    EXPECT_EQ(spawner.made(), 10u);
    EXPECT_EQ(CarsInScene(), 10);
    std::set<GameObject*> seen;
    for (float t = 0; t < 30.f; t += 0.5f) {
        track.Run(0.5f);
        ASSERT_LE(spawner.active().size(), 10u);
        ASSERT_EQ(spawner.active().size() + spawner.pooled(), 10u);
        for (GameObject* car : spawner.active()) {
            EXPECT_TRUE(car->activeSelf());
            // Collects the distinct cars over the whole 30 s: at most ten shows that returning
            // cars are used again.
            seen.insert(car);
        }
    }
    EXPECT_EQ(CarsInScene(), 10) << "none made or destroyed on the way";
    EXPECT_EQ(spawner.active().size(), 10u) << "three loops have room for ten";
    EXPECT_LE(seen.size(), 10u);
}

TEST_F(CarPool, a_car_beyond_fifty_units_goes_back_within_a_second_and_another_is_placed) {
    Loop(0.f, "A");
    CarSpawner& spawner = Spawner();
    spawner.maxCars = 2;
    track.Run(2.f);
    ASSERT_EQ(spawner.active().size(), 2u);
    GameObject* away = spawner.active().front();
    away->transform().SetPosition({0, 0, 200.f});
    const int recycledBefore = spawner.figures().recycled;
    track.Run(1.02f);
    // The car that went back may be the very one placed again, so being active is no failure; it
    // must only not be active near z 200 any more.
    EXPECT_FALSE(away->activeSelf() && Vec3::Distance(away->transform().position(), {0, 0, 200.f}) < 5.f)
        << "gone from where it strayed";
    EXPECT_EQ(spawner.figures().recycled, recycledBefore + 1);
    EXPECT_EQ(spawner.active().size(), 2u) << "a free point was there";
    for (GameObject* car : spawner.active())
        EXPECT_LE(Vec3::Distance(car->transform().position(), player->transform().position()), 50.f);
}

// The last probe is 30 off on each axis, within 50 on every one, yet about 52 away in a straight
// line, so it is out. Exactly 50 still counts as inside.
TEST_F(CarPool, the_sphere_is_fifty_units_in_all_three_axes) {
    CarSpawner& spawner = Spawner();
    const Vec3 p = player->transform().position();
    EXPECT_FALSE(spawner.IsOutOfRadius(p + Vec3{0, 0, 50.f}));
    EXPECT_TRUE(spawner.IsOutOfRadius(p + Vec3{0, 0, 50.1f}));
    EXPECT_TRUE(spawner.IsOutOfRadius(p + Vec3{30.f, 30.f, 30.f}));
}

TEST_F(CarPool, a_point_within_seven_and_a_half_units_of_a_car_or_the_player_is_never_used) {
    // One loop of two points, the one next to the player and the other next to a parked car.
    GameObject& loop = track.Loop({{0, 0, -35.f}, {20.f, 0, -40.f}}, "Pendek");
    loop.transform().SetParent(&loops->transform(), true);
    // Built directly and not by the spawner, so the spawner must notice cars that are not its own.
    // It stands 6 units from the second point, and the player 5 from the first, so both points are
    // blocked.
    GameObject& parked = BuildCar(track.engine, CarKind::Mpv, Color::White());
    parked.transform().SetPosition({26.f, 0, -40.f});
    parked.GetComponent<Rigidbody>()->SetIsKinematic(true);
    CarSpawner& spawner = Spawner();
    track.Run(3.f);
    EXPECT_EQ(spawner.figures().placed, 0);
    EXPECT_TRUE(spawner.active().empty());
    // Once the car has gone, its point is free.
    parked.SetActive(false);
    track.Run(1.f);
    // One car and no more: the other point is still 5 units from the player.
    ASSERT_EQ(spawner.active().size(), 1u);
    EXPECT_LT(Vec3::Distance(spawner.active().front()->transform().position(), {20.f, 0, -40.f}), 1.f);
}

TEST_F(CarPool, a_car_placed_on_the_last_point_of_a_loop_drives_to_point_zero) {
    GameObject& loop = track.Loop({{-20.f, 0, -20.f}, {0, 0, -20.f}, {20.f, 0, -20.f}}, "Tiga");
    loop.transform().SetParent(&loops->transform(), true);
    CarSpawner& spawner = Spawner();
    spawner.spawnTime = 1000.f;  // only the placing this test asks for
    track.Step();
    auto* path = loop.GetComponent<PathVehicles>();
    // The first attempt has placed one; put the rest aside and place one on the last point.
    ASSERT_TRUE(spawner.SpawnCar(*path->nodes[2], *path));
    CarAI* driver = spawner.active().back()->GetComponent<CarAI>();
    // The goal is the point after the one the car stands on: from index 2 of three it wraps to 0,
    // and from index 0 it is 1.
    EXPECT_EQ(driver->currentNode, 0);
    EXPECT_EQ(driver->path, &loop);
    ASSERT_TRUE(spawner.SpawnCar(*path->nodes[0], *path));
    EXPECT_EQ(spawner.active().back()->GetComponent<CarAI>()->currentNode, 1);
}

// Making the pool does not depend on there being a loop, so all ten cars wait in it.
TEST_F(CarPool, without_loops_nothing_is_placed_yet_the_pool_is_made) {
    CarSpawner& spawner = Spawner();
    track.Run(3.f);
    EXPECT_EQ(spawner.made(), 10u);
    EXPECT_EQ(spawner.figures().placed, 0);
    EXPECT_EQ(spawner.pooled(), 10u);
}

}  // namespace
}  // namespace narik
