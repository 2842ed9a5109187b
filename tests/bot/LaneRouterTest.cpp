#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "bot/LaneRouter.h"
#include "platform/engine/Random.h"
#include "scenes/kota/KotaScene.h"

namespace narik {
namespace {

// The street's own city: the routes a rider plans there keep to the carriageways and to their
// left half, whichever two points of the town they join.
const city::CityLayout& Town() {
    static const city::CityLayout town = city::Generate(KotaSettings::kCitySeed);
    return town;
}

Vec3 At(Vec2 p) { return {p.x, 0.f, p.y}; }
float Flat(Vec2 a, Vec2 b) { return (a - b).Length(); }

// A point on a carriageway, well clear of every crossing.
Vec2 CarriagewayPoint(const city::CityLayout& town, Random& rng) {
    for (;;) {
        const city::Road& road =
            town.roads[static_cast<std::size_t>(rng.Range(0, static_cast<int>(town.roads.size())))];
        const float along = rng.Range(road.start, road.end);
        const float across = rng.Range(-0.4f, 0.4f) * road.carriagewayWidth;
        const Vec2 p =
            road.runsAlongX ? Vec2{along, road.centre + across} : Vec2{road.centre + across, along};
        bool nearCrossing = false;
        for (const city::Crossing& c : town.crossings)
            if (c.box.DistanceTo(p) < 20.f) nearCrossing = true;
        if (!nearCrossing) return p;
    }
}

TEST(LaneRouter, routes_across_town_keep_to_the_left_half_of_the_carriageways) {
    const city::CityLayout& town = Town();
    const LaneRouter router(town);
    Random rng(7);
    int checked = 0;
    for (int trip = 0; trip < 40; ++trip) {
        const Vec2 from = CarriagewayPoint(town, rng);
        const Vec2 to = CarriagewayPoint(town, rng);
        const Vec3 heading = rng.Value() < 0.5f ? Vec3{1.f, 0.f, 0.f} : Vec3{0.f, 0.f, -1.f};
        std::vector<Vec3> corners;
        ASSERT_TRUE(router.Plan(At(from), heading, At(to), corners)) << trip;
        ASSERT_GE(corners.size(), 3u);
        // The last corner is on the carriageway beside the end.
        EXPECT_TRUE(town.IsOnCarriageway({corners.back().x, corners.back().z})) << trip;
        EXPECT_LT(Flat({corners.back().x, corners.back().z}, to), 12.f) << trip;
        // Every metre from the first lane point (the start may lie in either half) to the edging
        // over to the kerb: on a carriageway and on the left of the way it goes.
        for (std::size_t i = 1; i + 2 < corners.size(); ++i) {
            const Vec3 a = corners[i], b = corners[i + 1];
            const Vec3 d = b - a;
            const float length = std::sqrt(d.x * d.x + d.z * d.z);
            for (float s = 0.f; s < length; s += 1.f) {
                const Vec3 p = a + d * (s / length);
                EXPECT_TRUE(town.IsOnCarriageway({p.x, p.z})) << trip << " at " << p.x << ", " << p.z;
                EXPECT_FALSE(router.OnWrongSide(p, d)) << trip << " at " << p.x << ", " << p.z;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 10000);
}

// A small town of its own: one east-west street at z = 0 and one north-south street at x = 0,
// both 9 m wide with a lane each way, crossing at the origin.
city::CityLayout Crossroads(bool lit) {
    city::CityLayout town;
    city::Road eastWest;
    eastWest.id = 0;
    eastWest.runsAlongX = true;
    eastWest.centre = 0.f;
    eastWest.start = -200.f;
    eastWest.end = 200.f;
    eastWest.carriagewayWidth = 9.f;
    eastWest.pavementWidth = 2.5f;
    city::Road northSouth = eastWest;
    northSouth.id = 1;
    northSouth.runsAlongX = false;
    town.roads = {eastWest, northSouth};
    city::Crossing crossing;
    crossing.id = 0;
    crossing.centre = {0.f, 0.f};
    crossing.box = city::Rect::FromCentre({0.f, 0.f}, {9.f, 9.f});
    crossing.roadAlongX = 0;
    crossing.roadAlongZ = 1;
    crossing.arms = {true, true, true, true};
    crossing.hasLights = lit;
    town.crossings = {crossing};
    return town;
}

struct TurnCase {
    const char* name;
    Vec3 to;         // on the north-south street
    float radius;    // of the arc round the corner
    Vec2 arcCentre;  // where that arc is centred
};

class LaneTurn : public ::testing::TestWithParam<TurnCase> {};

// Riding east along the street at z = 0 (its left lane is the one north of the centre line, 2.25 m
// out), a turn north is a left turn: round the inside corner at 5 m; a turn south crosses the
// oncoming lane and swings wide at 7 m.
TEST_P(LaneTurn, takes_the_corner_as_the_traffic_does) {
    const city::CityLayout town = Crossroads(false);
    const LaneRouter router(town);
    std::vector<Vec3> corners;
    ASSERT_TRUE(router.Plan({-100.f, 0.f, 2.f}, {1.f, 0.f, 0.f}, GetParam().to, corners));
    int onArc = 0;
    for (const Vec3& c : corners) {
        const float r = Flat({c.x, c.z}, GetParam().arcCentre);
        if (std::fabs(r - GetParam().radius) < 1e-3f) ++onArc;
    }
    EXPECT_GE(onArc, 5) << "the arc's points";
    // Along the street first in the left lane, 2.25 m north of the centre line.
    EXPECT_NEAR(corners[1].z, 2.25f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Crossroads, LaneTurn,
    ::testing::Values(
        // North: the lane north of the street's centre line meets the one west of the avenue's.
        TurnCase{"left_turn_north", {-3.f, 0.f, 120.f}, 5.f, {-2.25f - 5.f, 2.25f + 5.f}},
        // South: from the same lane to the one east of the centre line going south.
        TurnCase{"right_turn_south", {3.f, 0.f, -120.f}, 7.f, {2.25f - 7.f, 2.25f - 7.f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LaneRouter, stops_at_the_kerb_on_the_side_the_end_lies) {
    const city::CityLayout town = Crossroads(false);
    const LaneRouter router(town);
    std::vector<Vec3> corners;
    // Going east, the north kerb is on the left: ridden straight to, 1.2 m off the 4.5 m kerb.
    ASSERT_TRUE(router.Plan({-100.f, 0.f, 2.f}, {1.f, 0.f, 0.f}, {-20.f, 0.f, 6.f}, corners));
    EXPECT_NEAR(corners.back().x, -20.f, 1e-4f);
    EXPECT_NEAR(corners.back().z, 3.3f, 1e-4f);
    // The south kerb is across the oncoming lane, and with no way round to come back along it the
    // rider stops in its own lane beside the end rather than crossing over.
    ASSERT_TRUE(router.Plan({-100.f, 0.f, 2.f}, {1.f, 0.f, 0.f}, {-20.f, 0.f, -6.f}, corners));
    EXPECT_NEAR(corners.back().x, -20.f, 1e-4f);
    EXPECT_NEAR(corners.back().z, 2.25f, 1e-4f);
}

TEST(LaneRouter, a_route_far_from_every_road_is_not_planned) {
    const city::CityLayout town = Crossroads(false);
    const LaneRouter router(town);
    std::vector<Vec3> corners;
    EXPECT_FALSE(router.Plan({-100.f, 0.f, 30.f}, {1.f, 0.f, 0.f}, {-20.f, 0.f, 2.f}, corners))
        << "the start is 25 m off the carriageway";
    EXPECT_FALSE(router.Plan({-100.f, 0.f, 2.f}, {1.f, 0.f, 0.f}, {-100.f, 0.f, 100.f}, corners))
        << "and here the end, a block away from any road";
    EXPECT_FALSE(LaneRouter().Plan({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {10.f, 0.f, 0.f}, corners)) << "no map";
}

struct SideCase {
    const char* name;
    Vec3 at;
    Vec3 velocity;
    bool wrong;
};

class WrongSide : public ::testing::TestWithParam<SideCase> {};

TEST_P(WrongSide, is_the_right_half_of_the_carriageway_for_the_way_ridden) {
    const city::CityLayout town = Crossroads(false);
    EXPECT_EQ(LaneRouter(town).OnWrongSide(GetParam().at, GetParam().velocity), GetParam().wrong);
}

INSTANTIATE_TEST_SUITE_P(
    Crossroads, WrongSide,
    ::testing::Values(SideCase{"east_in_the_north_lane", {-50.f, 0.f, 2.f}, {8.f, 0.f, 0.f}, false},
                      SideCase{"east_in_the_south_lane", {-50.f, 0.f, -2.f}, {8.f, 0.f, 0.f}, true},
                      SideCase{"west_in_the_south_lane", {-50.f, 0.f, -2.f}, {-8.f, 0.f, 0.f}, false},
                      SideCase{"west_in_the_north_lane", {-50.f, 0.f, 2.f}, {-8.f, 0.f, 0.f}, true},
                      SideCase{"north_west_of_the_line", {-2.f, 0.f, 50.f}, {0.f, 0.f, 8.f}, false},
                      SideCase{"north_east_of_the_line", {2.f, 0.f, 50.f}, {0.f, 0.f, 8.f}, true},
                      SideCase{"south_east_of_the_line", {2.f, 0.f, -50.f}, {0.f, 0.f, -8.f}, false},
                      SideCase{"in_the_crossing", {2.f, 0.f, -2.f}, {-8.f, 0.f, 0.f}, false},
                      SideCase{"on_the_pavement", {-50.f, 0.f, -5.5f}, {8.f, 0.f, 0.f}, false},
                      SideCase{"standing", {-50.f, 0.f, -2.f}, {0.f, 0.f, 0.f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two parallel east-west streets 60 m apart (z = 0 and 60), joined by two north-south ones 60 m
// apart (x = 0 and 60), crossing at the four corners; the south-east corner lit or not.
city::CityLayout Square(bool litSouthEast) {
    city::CityLayout town;
    auto road = [&](int id, bool alongX, float centre) {
        city::Road r;
        r.id = id;
        r.runsAlongX = alongX;
        r.centre = centre;
        r.start = -100.f;
        r.end = 160.f;
        r.carriagewayWidth = 9.f;
        r.pavementWidth = 2.5f;
        town.roads.push_back(r);
    };
    road(0, true, 0.f);
    road(1, true, 60.f);
    road(2, false, 0.f);
    road(3, false, 60.f);
    auto crossing = [&](int x, int z, bool lit) {
        city::Crossing c;
        c.id = static_cast<int>(town.crossings.size());
        c.centre = {x * 60.f, z * 60.f};
        c.box = city::Rect::FromCentre(c.centre, {9.f, 9.f});
        c.roadAlongX = z;
        c.roadAlongZ = 2 + x;
        c.arms = {true, true, true, true};
        c.hasLights = lit;
        town.crossings.push_back(c);
    };
    crossing(0, 0, false);
    crossing(1, 0, litSouthEast);
    crossing(0, 1, !litSouthEast);
    crossing(1, 1, false);
    return town;
}

TEST(LaneRouter, a_lit_crossing_is_ridden_round_when_the_way_round_is_short) {
    // Going from the south-west corner to the north-east one either way is the same length; only
    // the lights at one corner tell the two apart.
    for (bool litSouthEast : {false, true}) {
        const LaneRouter router(Square(litSouthEast));
        std::vector<Vec3> corners;
        // From west of the south-west crossing going east, to north of the north-east one.
        ASSERT_TRUE(router.Plan({-40.f, 0.f, 2.f}, {1.f, 0.f, 0.f}, {58.f, 0.f, 100.f}, corners));
        bool passedSouthEast = false;
        for (const Vec3& c : corners)
            if (Flat({c.x, c.z}, {60.f, 0.f}) < 12.f) passedSouthEast = true;
        EXPECT_EQ(passedSouthEast, !litSouthEast) << "the unlit corner";
    }
}

// Stuck again and again at a spot on the way east, the rider gives up that way: planned from
// there, the route turns round and goes the long way round the square to the same kerb. A spot
// farther back than a few lengths shuts nothing, and neither does none.
TEST(LaneRouter, a_way_shut_where_the_rider_got_stuck_is_left_for_the_way_round) {
    const LaneRouter router(Square(false));
    const Vec3 from{30.f, 0.f, 2.f};
    const Vec3 end{58.f, 0.f, 100.f};
    struct Case {
        const char* name;
        std::optional<Vec3> shut;
        bool turnsRound;
    };
    for (const Case& c : {Case{"no spot", std::nullopt, false}, Case{"stuck right here", from, true},
                          Case{"stuck 2 m on", Vec3{32.f, 0.f, 2.f}, true},
                          Case{"stuck 40 m back", Vec3{-10.f, 0.f, 2.f}, false}}) {
        SCOPED_TRACE(c.name);
        std::vector<Vec3> corners;
        ASSERT_TRUE(router.Plan(from, {1.f, 0.f, 0.f}, end, corners, c.shut ? &*c.shut : nullptr));
        ASSERT_GE(corners.size(), 3u);
        EXPECT_EQ(corners[1].x < from.x, c.turnsRound) << "first lane point at x " << corners[1].x;
        bool viaSouthWest = false, viaSouthEast = false;
        for (const Vec3& p : corners) {
            viaSouthWest |= Flat({p.x, p.z}, {0.f, 0.f}) < 12.f;
            viaSouthEast |= Flat({p.x, p.z}, {60.f, 0.f}) < 12.f;
        }
        EXPECT_EQ(viaSouthWest, c.turnsRound);
        EXPECT_EQ(viaSouthEast, !c.turnsRound);
        EXPECT_LT(Flat({corners.back().x, corners.back().z}, {end.x, end.z}), 6.f) << "the same kerb";
    }
}

// Planned from inside the south-east crossing facing north, to a kerb just south of it: where the
// crossing is lit, turning round there would take the rider past the other arms' lights, so it
// goes on north and round the square instead; unlit, or from the road short of it, it turns round.
TEST(LaneRouter, starting_inside_a_lit_crossing_it_goes_on_out_rather_than_turn_round) {
    struct Case {
        const char* name;
        bool lit;
        Vec3 from;
        bool goesOn;
    };
    for (const Case& c : {Case{"in the lit crossing", true, {57.75f, 0.f, 1.f}, true},
                          Case{"in an unlit crossing", false, {57.75f, 0.f, 1.f}, false},
                          Case{"on the road short of the lit one", true, {57.75f, 0.f, -20.f}, false}}) {
        SCOPED_TRACE(c.name);
        const LaneRouter router(Square(c.lit));
        std::vector<Vec3> corners;
        ASSERT_TRUE(router.Plan(c.from, {0.f, 0.f, 1.f}, {58.f, 0.f, -50.f}, corners));
        ASSERT_GE(corners.size(), 3u);
        EXPECT_EQ(corners[1].z > c.from.z, c.goesOn) << "first lane point at z " << corners[1].z;
        EXPECT_LT(Flat({corners.back().x, corners.back().z}, {58.f, -50.f}), 6.f) << "the same kerb";
    }
}

}  // namespace
}  // namespace narik
