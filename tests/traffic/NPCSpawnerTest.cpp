/*
 * Checks how a spawner keeps a crowd of pedestrians around the player. The fixture sets up a
 * street, a player at its centre and a spawner with three templates and a limit of six; the tests
 * then run time forward and inspect the spawner's list. They cover the pace and limit of spawning,
 * removal beyond the radius, replacement of destroyed pedestrians and customers added by hand. The
 * settings may be changed inside a test because SetUp runs no frame after creating the spawner.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "traffic/NPCSpawner.h"
#include "traffic/PedestrianStreet.h"

namespace narik {
namespace {

class NPCSpawnerStreet : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(street.built);
        player = &street.engine.CreateObject("Player");
        player->transform().SetPosition(test::PedestrianStreet::kCentre);
        GameObject& holder = street.engine.CreateObject("NPCSpawner");
        spawner = &holder.AddComponent<NPCSpawner>();
        spawner->player = player;
        // The position in this list is the character number that SpawnCustomer takes, so 1 stands
        // for "Pejalan_1".
        spawner->npcPrefabs = {"Pejalan_0", "Pejalan_1", "Pejalan_2"};
        spawner->maxNPCCount = 6;
    }
    // Counts only references whose object still exists. The list's size can include entries whose
    // object is gone, which is why some tests check both.
    int Alive() const {
        int n = 0;
        for (const auto& p : spawner->spawnedNPCs()) n += p ? 1 : 0;
        return n;
    }

    test::PedestrianStreet street;
    GameObject* player = nullptr;
    NPCSpawner* spawner = nullptr;
};

TEST_F(NPCSpawnerStreet, spawns_one_every_half_second_on_the_road_up_to_the_count) {
    street.engine.Frame(street.kFrame);
    EXPECT_EQ(spawner->spawnedNPCs().size(), 1u) << "the first one at once";
    // After the first pedestrian, two more are due at 0.5 and 1.0 seconds, which makes three; the
    // extra 0.05 keeps the reading off the exact moment of spawning.
    street.Run(1.05f);
    EXPECT_EQ(spawner->spawnedNPCs().size(), 3u);
    std::size_t most = 0;
    for (int i = 0; i < 8 * 60; ++i) {
        street.engine.Frame(street.kFrame);
        // The peak is taken on every frame, since a brief overshoot that was soon corrected would
        // be missed by looking only at the end.
        most = std::max(most, spawner->spawnedNPCs().size());
    }
    EXPECT_EQ(most, 6u) << "never more than maxNPCCount";
    for (const auto& npc : spawner->spawnedNPCs()) {
        ASSERT_TRUE(npc);
        const Vec3 p = npc->transform().position();
        EXPECT_TRUE(test::PedestrianStreet::OnRoad(p)) << p.x << "," << p.z;
        EXPECT_LE(Vec3::Distance(p, player->transform().position()), spawner->spawnRadius);
        EXPECT_EQ(&npc->transform().parent()->gameObject(), &spawner->gameObject());
    }
    EXPECT_EQ(spawner->navMeshAreaMask(), 1 << 3);
}

TEST_F(NPCSpawnerStreet, pedestrians_beyond_the_radius_are_removed_within_a_second) {
    street.Run(4.f);
    ASSERT_EQ(Alive(), 6);
    // A copy, because the spawner changes its own list while the old pedestrians are being
    // removed.
    std::vector<Ref<GameObject>> before = spawner->spawnedNPCs();
    // The player rides off 60 m east: everyone on the north-south road is now out of reach.
    player->transform().SetPosition(test::PedestrianStreet::kCentre + Vec3{60.f, 0, 0});
    // New pedestrians may already have appeared around the player by now, so the list need not be
    // empty, but everyone on it has to be within the radius.
    street.Run(1.05f);
    for (const auto& npc : spawner->spawnedNPCs()) {
        ASSERT_TRUE(npc);
        EXPECT_LE(Vec3::Distance(npc->transform().position(), player->transform().position()),
                  spawner->spawnRadius);
    }
    for (const auto& old : before) {
        // A destroyed pedestrian leaves an empty reference and is skipped; one that still exists
        // must be close enough to have been kept.
        if (old) {
            EXPECT_LE(Vec3::Distance(old->transform().position(), player->transform().position()),
                      spawner->spawnRadius);
        }
    }
    street.Run(4.f);
    EXPECT_EQ(Alive(), 6) << "refilled around the player";
}

TEST_F(NPCSpawnerStreet, a_pedestrian_that_removed_itself_frees_its_place) {
    street.Run(4.f);
    ASSERT_EQ(spawner->spawnedNPCs().size(), 6u);
    // A fallen pedestrian destroys itself; its place goes to a new one.
    Ref<GameObject> fallen = spawner->spawnedNPCs().front();
    street.engine.Destroy(*fallen);
    // One frame lets the destruction take effect before the reference is checked.
    street.engine.Frame(street.kFrame);
    EXPECT_FALSE(fallen);
    street.Run(1.f);
    EXPECT_EQ(spawner->spawnedNPCs().size(), 6u);
    EXPECT_EQ(Alive(), 6);
}

TEST_F(NPCSpawnerStreet, a_delivered_customer_joins_the_pedestrians_and_is_counted) {
    spawner->maxNPCCount = 3;
    street.Run(2.f);
    ASSERT_EQ(spawner->spawnedNPCs().size(), 3u);
    const Vec3 at = test::PedestrianStreet::kCentre + Vec3{0.5f, 0, 12.f};
    spawner->SpawnCustomer(1, at);
    // The customer is added although the limit of three is already reached, so the limit only
    // holds back the spawner's own arrivals.
    ASSERT_EQ(spawner->spawnedNPCs().size(), 4u);
    GameObject& copy = *spawner->spawnedNPCs().back();
    EXPECT_EQ(copy.name, "Pejalan_1");
    EXPECT_LT(Vec3::Distance(copy.transform().position(), at), 0.01f);
    EXPECT_NE(copy.GetComponent<NPCRoaming>(), nullptr);
    // At one every half second, several more could have come in this time if the extra customer
    // were not counted.
    street.Run(3.f);
    EXPECT_EQ(spawner->spawnedNPCs().size(), 4u) << "the list is full, so nobody new comes";

    LogCapture log;
    // The templates are numbered 0 to 2, so 3 is the first number without one. It must log an
    // error and leave the list as it was.
    spawner->SpawnCustomer(3, at);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no pedestrian template for character 3"));
    EXPECT_EQ(spawner->spawnedNPCs().size(), 4u);
}

TEST_F(NPCSpawnerStreet, a_customer_delivered_in_a_yard_steps_onto_the_pavement_and_walks) {
    // With a limit of zero the spawner adds nobody itself, so the only entry in the list is the
    // customer.
    spawner->maxNPCCount = 0;
    street.Run(0.5f);
    LogCapture log;
    const Vec3 yard = test::PedestrianStreet::kCentre + Vec3{18.f, 0, 18.f};  // 16 m from either road
    spawner->SpawnCustomer(2, yard);
    ASSERT_EQ(spawner->spawnedNPCs().size(), 1u);
    GameObject& copy = *spawner->spawnedNPCs().back();
    // Unlike the customer above, who stays within 0.01 of the requested spot on the road, this one
    // is moved, because the yard is off the road.
    EXPECT_TRUE(test::PedestrianStreet::OnRoad(copy.transform().position()));
    street.Run(2.f);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "not close enough to the navigation mesh"));
}

TEST_F(NPCSpawnerStreet, without_a_road_area_nothing_is_spawned) {
    // Changed before any frame runs, so the spawner's first attempt already uses a name that has
    // no area.
    spawner->namaAreaNavMesh = "Jalan Tol";
    LogCapture log;
    street.Run(2.f);
    EXPECT_TRUE(spawner->spawnedNPCs().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no navigation area named \"Jalan Tol\""));
}

}  // namespace
}  // namespace narik
