/*
 * Generates whole cities from fixed seeds and checks the rules that the rest of the game can lean
 * on: streets, buildings, services, open ground, named areas, traffic and the point queries. City
 * hands the same cached layout to several tests, so they read it and never change it. Positions
 * are flattened to the ground plane with Xz, yaws become directions with Heading, and nearly every
 * check is then plain 2D geometry. BuildingIndex looks only at buildings of the block around a
 * point, which is sound as long as footprints stay within their block, a rule checked here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "scenes/city/CityLayout.h"

namespace narik::city {
namespace {

constexpr std::uint64_t kSeeds[] = {1, 42, 20240817, 987654321};

// Generates each seed's city on first use and keeps it for the whole run. The returned reference
// stays good while later seeds are added, because a std::map does not move its elements on
// insertion.
const CityLayout& City(std::uint64_t seed) {
    static std::map<std::uint64_t, CityLayout> cache;
    auto it = cache.find(seed);
    if (it == cache.end()) it = cache.emplace(seed, Generate(seed)).first;
    return it->second;
}

Vec2 Xz(Vec3 p) { return {p.x, p.z}; }

// Yaw is in degrees, counted from +Z towards +X: 0 gives (0, 1) and 90 gives (1, 0). The result
// has unit length, so Heading(yaw) * 2 is a point two metres ahead.
Vec2 Heading(float yaw) { return {std::sin(yaw * math::kDeg2Rad), std::cos(yaw * math::kDeg2Rad)}; }

// Buildings by block, so point tests look at one block's buildings instead of all of them.
class BuildingIndex {
  public:
    // Keeps a reference to the city and pointers into its buildings, so the city must outlive the
    // index and its building list must not change meanwhile. A building whose blockId is out of
    // range is left out of the index.
    explicit BuildingIndex(const CityLayout& city) : city_(city), byBlock_(city.blocks.size()) {
        for (const auto& b : city.buildings)
            if (b.blockId >= 0 && b.blockId < static_cast<int>(byBlock_.size()))
                byBlock_[b.blockId].push_back(&b);
    }
    const std::vector<const Building*>& InBlock(int blockId) const { return byBlock_[blockId]; }
    // A point outside every block's inner rectangle is answered without looking at a building.
    // Block ids double as positions in byBlock_, so they must run from zero in step with
    // city.blocks.
    bool Inside(Vec2 p) const {
        for (const auto& block : city_.blocks) {
            if (!block.inner.Contains(p)) continue;
            for (const Building* b : byBlock_[block.id])
                if (b->footprint.Contains(p)) return true;
        }
        return false;
    }
    // Walks the straight line from a to b in short steps: true when no building stands in the way.
    bool ClearPath(Vec2 a, Vec2 b) const {
        const float length = (b - a).Length();
        // The added 1 keeps steps above zero when a and b coincide, which would otherwise divide
        // by zero, and keeps each step under 0.25 m. A 1 m path gives 5 steps of 0.2 m, so 6
        // points are tested, both ends included.
        const int steps = static_cast<int>(length / 0.25f) + 1;
        for (int k = 0; k <= steps; ++k)
            if (Inside(a + (b - a) * (static_cast<float>(k) / steps))) return false;
        return true;
    }

  private:
    const CityLayout& city_;
    std::vector<std::vector<const Building*>> byBlock_;
};

// The box grows by a centimetre so that a lane point lying right on its edge still counts as
// inside despite float rounding.
bool InsideCrossing(const CityLayout& city, Vec2 p) {
    for (const auto& c : city.crossings)
        if (c.box.Inflated(0.01f).Contains(p)) return true;
    return false;
}

// The pointer leads into city.roadPieces and is null when no carriageway piece holds the point, so
// callers must check it before use.
const RoadPiece* CarriagewayAt(const CityLayout& city, Vec2 p) {
    for (const auto& piece : city.roadPieces)
        if (piece.kind == SurfaceKind::Carriageway && piece.rect.Contains(p)) return &piece;
    return nullptr;
}

TEST(CityGenerator, same_seed_gives_the_same_city_and_another_seed_another) {
    // Both are generated afresh; City(42) would return one cached object twice and compare it with
    // itself.
    const CityLayout a = Generate(42);
    const CityLayout b = Generate(42);
    EXPECT_TRUE(a == b);
    const CityLayout c = Generate(43);
    EXPECT_FALSE(a == c);
    // Not only the seed field: the streets themselves move.
    EXPECT_NE(a.blocks, c.blocks);
    EXPECT_NE(a.buildings, c.buildings);
}

TEST(CityGenerator, road_pieces_tile_the_streets_without_overlap_or_huge_boxes) {
    for (std::uint64_t seed : kSeeds) {
        const CityLayout& city = City(seed);
        const Rect bounds = CityLayout::Bounds();
        // An empty or tiny list would let the loops below pass with hardly anything checked, so
        // the test stops here instead.
        ASSERT_GT(city.roadPieces.size(), 100u);
        for (std::size_t i = 0; i < city.roadPieces.size(); ++i) {
            const Rect& r = city.roadPieces[i].rect;
            EXPECT_TRUE(bounds.Contains(r)) << "seed " << seed << " piece " << i;
            EXPECT_LE(std::max(r.Width(), r.Depth()), 310.f) << "seed " << seed << " piece " << i;
            // Starting at i + 1 visits each pair once and never sets a piece against itself.
            for (std::size_t j = i + 1; j < city.roadPieces.size(); ++j)
                EXPECT_FALSE(r.Overlaps(city.roadPieces[j].rect)) << "seed " << seed << " " << i << "/" << j;
        }
        // The summed tile areas must match the city's area to within a square metre: a missing
        // tile makes the sum too small, a doubled one too large.
        float tiled = 0;
        for (const auto& tile : city.groundTiles) {
            EXPECT_LE(std::max(tile.rect.Width(), tile.rect.Depth()), 300.f);
            tiled += tile.rect.Area();
        }
        EXPECT_NEAR(tiled, bounds.Area(), 1.f);
        int avenues = 0;
        for (const auto& road : city.roads) avenues += road.avenue ? 1 : 0;
        EXPECT_GE(avenues, 2) << "seed " << seed;
        // Shorter side at least 70 m and longer side at most 140 m, so both sides of a block fall
        // in that range.
        for (const auto& block : city.blocks) {
            EXPECT_GE(std::min(block.outer.Width(), block.outer.Depth()), 70.f) << "seed " << seed;
            EXPECT_LE(std::max(block.outer.Width(), block.outer.Depth()), 140.f) << "seed " << seed;
        }
    }
}

TEST(CityPlaces, every_service_stands_beside_a_road_clear_of_buildings) {
    struct Need {
        PlaceKind kind;
        std::size_t atLeast;
    };
    const Need needs[] = {{PlaceKind::Spbu, 2},   {PlaceKind::Bengkel, 1},     {PlaceKind::Warteg, 1},
                          {PlaceKind::IbuKos, 1}, {PlaceKind::PindahScene, 1}, {PlaceKind::Bank, 1}};
    for (std::uint64_t seed : kSeeds) {
        const CityLayout& city = City(seed);
        const BuildingIndex index(city);
        for (const auto& need : needs)
            EXPECT_GE(city.PlacesOf(need.kind).size(), need.atLeast)
                << PlaceTag(need.kind) << " seed " << seed;
        for (const auto& place : city.places) {
            const std::string what = std::string(PlaceTag(place.kind)) + " seed " + std::to_string(seed);
            // PindahScene is excused because its position is a door, held below to within 5 cm of
            // a house's footprint, while the zone itself must not overlap any footprint.
            EXPECT_TRUE(place.zone.Contains(Xz(place.position)) || place.kind == PlaceKind::PindahScene)
                << what;
            for (const auto& b : city.buildings) EXPECT_FALSE(place.zone.Overlaps(b.footprint)) << what;
            for (const auto& piece : city.roadPieces) EXPECT_FALSE(place.zone.Overlaps(piece.rect)) << what;
            // Reachable: a short, unobstructed walk from the pavement.
            Vec2 centre = place.zone.Centre();
            // This one road point serves three checks: how far the walk is, whether a building
            // blocks it, and whether the place faces it. The last needs a positive dot product,
            // which means the yaw points less than 90 degrees away from the road.
            Vec2 road = city.NearestRoadPoint(centre);
            EXPECT_LE((road - centre).Length(), 16.f) << what;
            EXPECT_TRUE(index.ClearPath(centre, road)) << what;
            // The zone faces the road it stands by.
            EXPECT_GT(Vec2::Dot(Heading(place.yaw), road - centre), 0.f) << what;
        }
        // buildingId is used as a position in city.buildings, so the door's house is found without
        // a search.
        const Place& door = *city.PlacesOf(PlaceKind::PindahScene).front();
        const Building& house = city.buildings[door.buildingId];
        EXPECT_EQ(house.kind, BuildingKind::BoardingHouse);
        EXPECT_LT(house.footprint.DistanceTo(Xz(door.position)), 0.05f);
        // Two metres out along the door's yaw must be free of buildings, so the yaw has to point
        // away from the house and not into it.
        EXPECT_FALSE(index.Inside(Xz(door.position) + Heading(door.yaw) * 2.f))
            << "arrival spot, seed " << seed;

        // The rider starts by the boarding house and can push the motorcycle onto the street.
        for (const Spot& spot : {city.playerStart, city.motorcycleParking}) {
            Vec2 p = Xz(spot.position);
            EXPECT_LT((p - Xz(door.position)).Length(), 20.f) << "seed " << seed;
            EXPECT_FALSE(city.IsOnRoad(p));
            EXPECT_FALSE(index.Inside(p));
        }
        Vec2 bike = Xz(city.motorcycleParking.position);
        // Ten metres straight ahead of the parked motorcycle must already be carriageway, with no
        // building on the way, so both its position and its yaw matter.
        Vec2 out = bike + Heading(city.motorcycleParking.yaw) * 10.f;
        EXPECT_TRUE(city.IsOnCarriageway(out)) << "seed " << seed;
        EXPECT_TRUE(index.ClearPath(bike, out));
    }
}

TEST(CityBuildings, stand_off_the_road_inside_the_city_and_apart) {
    for (std::uint64_t seed : kSeeds) {
        const CityLayout& city = City(seed);
        const BuildingIndex index(city);
        std::set<BuildingKind> kinds;
        // b has to be a reference: the index holds addresses inside city.buildings, and the
        // overlap check below recognises a building by its address. A copy would be reported as
        // overlapping itself.
        for (const auto& b : city.buildings) {
            kinds.insert(b.kind);
            // Inside its block's lots, which keeps it off every road and lets the rest look block by block.
            ASSERT_TRUE(b.blockId >= 0 && b.blockId < static_cast<int>(city.blocks.size()));
            EXPECT_TRUE(city.blocks[b.blockId].inner.Contains(b.footprint)) << "seed " << seed << " " << b.id;
            EXPECT_GT(b.height, 2.f);
            for (const Building* other : index.InBlock(b.blockId))
                EXPECT_TRUE(other == &b || !b.footprint.Overlaps(other->footprint))
                    << "seed " << seed << " " << b.id << "/" << other->id;
        }
        // Together with the containment check above, this keeps buildings off the streets without
        // comparing every building with every road piece.
        for (const auto& block : city.blocks)
            for (const auto& piece : city.roadPieces) EXPECT_FALSE(block.inner.Overlaps(piece.rect));
        for (BuildingKind kind :
             {BuildingKind::House, BuildingKind::Ruko, BuildingKind::Warung, BuildingKind::MarketHall,
              BuildingKind::Mosque, BuildingKind::Minaret, BuildingKind::Office})
            EXPECT_TRUE(kinds.count(kind)) << ToString(kind) << " seed " << seed;
        for (const auto& g : city.openGround) {
            // Ground with a negative blockId belongs to no block and has no building list to look
            // up, so it is only held clear of the road pieces.
            if (g.blockId >= 0) {
                for (const Building* b : index.InBlock(g.blockId))
                    EXPECT_FALSE(g.rect.Overlaps(b->footprint)) << ToString(g.kind);
            }
            for (const auto& piece : city.roadPieces)
                EXPECT_FALSE(g.rect.Overlaps(piece.rect)) << ToString(g.kind);
        }
        // Nothing stands in the traffic's way or inside a wall.
        for (const auto& prop : city.props) {
            Vec2 p = Xz(prop.position);
            EXPECT_FALSE(city.IsOnCarriageway(p)) << ToString(prop.kind) << " seed " << seed;
            // A fuel canopy's centre may fall within a building's footprint, but it must keep off
            // the carriageway like other props.
            if (prop.kind != PropKind::FuelCanopy) {
                EXPECT_FALSE(index.Inside(p)) << ToString(prop.kind);
            }
        }
    }
}

TEST(CityGround, an_off_road_yard_lies_near_every_block) {
    for (std::uint64_t seed : kSeeds) {
        const CityLayout& city = City(seed);
        for (const auto& block : city.blocks) {
            bool found = false;
            // Open ground of any block counts, not just the block's own, if it has at least 6
            // square metres and comes within 150 m of the block's centre.
            for (const auto& g : city.openGround)
                found = found || (g.rect.Area() >= 6.f && g.rect.DistanceTo(block.inner.Centre()) <= 150.f);
            EXPECT_TRUE(found) << "seed " << seed << " block " << block.id;
        }
    }
}

// A walker of 0.4 m radius on a 0.5 m grid: buildings and low walls block, everything else is ground.
// Every free cell must join the pavement, or destinations drawn there would have no route.
TEST(CityGround, every_free_patch_of_ground_joins_the_pavement) {
    // Obstacles are grown by kRadius before they are marked, so the walker can then be treated as
    // a single point moving from cell to cell.
    constexpr float kCell = 0.5f, kRadius = 0.4f;
    for (std::uint64_t seed : {kSeeds[0], kSeeds[1]}) {
        const CityLayout& city = City(seed);
        const Rect b = CityLayout::Bounds();
        const int w = static_cast<int>(b.Width() / kCell), h = static_cast<int>(b.Depth() / kCell);
        // Cells start free, obstacles turn them blocked, and the fill turns free ones reached. All
        // obstacles must be marked before the fill starts, because block overwrites a cell
        // whatever its state.
        enum : unsigned char { kFree, kBlocked, kReached };
        std::vector<unsigned char> grid(static_cast<std::size_t>(w) * h, kFree);
        // Clamping keeps points on the far edge, and obstacles grown past the city's bounds,
        // inside the grid: a point at maxX would divide out to w, one past the last column.
        auto cellOf = [&](Vec2 p) {
            int x = std::clamp(static_cast<int>((p.x - b.minX) / kCell), 0, w - 1);
            int z = std::clamp(static_cast<int>((p.y - b.minZ) / kCell), 0, h - 1);
            return std::pair{x, z};
        };
        // Blocks every cell the grown rectangle touches, even in part. A footprint from 10 to 12 m
        // from the city's edge grows to 9.6 to 12.4 m and takes cells 19 to 24, which is 9.5 to
        // 12.5 m.
        auto block = [&](Rect r) {
            r = r.Inflated(kRadius);
            auto [x0, z0] = cellOf({r.minX, r.minZ});
            auto [x1, z1] = cellOf({r.maxX, r.maxZ});
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) grid[static_cast<std::size_t>(z) * w + x] = kBlocked;
        };
        for (const auto& building : city.buildings) block(building.footprint);
        for (const auto& prop : city.props) {
            if (prop.kind != PropKind::LowWall) continue;
            // A wall's length is size.z and runs along its yaw, so half of it either way from the
            // position gives the two ends. A wall parallel to an axis spans a rectangle of no
            // width, hence the extra 0.1 m on each side.
            const Vec2 run = Heading(prop.yaw) * (prop.size.z / 2);
            block(Rect::Spanning(Xz(prop.position) - run, Xz(prop.position) + run).Inflated(0.1f));
        }
        // Used as a stack. The order of visits does not matter, since the fill ends with the same
        // set of reached cells either way.
        std::vector<int> queue;
        for (const auto& piece : city.roadPieces) {
            auto [x, z] = cellOf(piece.rect.Centre());
            int i = z * w + x;
            // The kFree test skips pavement centres under an obstacle and those whose cell an
            // earlier piece has already queued.
            if (piece.kind == SurfaceKind::Pavement && grid[i] == kFree) {
                grid[i] = kReached;
                queue.push_back(i);
            }
        }
        while (!queue.empty()) {
            int i = queue.back();
            queue.pop_back();
            int x = i % w, z = i / w;
            // A neighbour off the grid becomes -1. Without the x tests a row's last cell would
            // lead into the next row: with w = 10, cell 19 has x = 9, and 20 starts a new row.
            // Diagonals are left out, so the fill cannot slip between two obstacles that meet at a
            // corner.
            for (int j :
                 {x > 0 ? i - 1 : -1, x + 1 < w ? i + 1 : -1, z > 0 ? i - w : -1, z + 1 < h ? i + w : -1}) {
                if (j >= 0 && grid[j] == kFree) {
                    // Marked when pushed and not when popped, so no cell enters the queue twice.
                    grid[j] = kReached;
                    queue.push_back(j);
                }
            }
        }
        const long cut = std::count(grid.begin(), grid.end(), kFree);
        EXPECT_EQ(cut, 0) << "seed " << seed << ": cells walled off from the pavement";
    }
}

TEST(CityAreas, twelve_named_neighbourhoods_cover_all_the_ground) {
    for (std::uint64_t seed : kSeeds) {
        const CityLayout& city = City(seed);
        std::set<std::string> names;
        for (const auto& area : city.areas) {
            EXPECT_FALSE(area.name.empty());
            EXPECT_LT(area.minY, 0.f);
            EXPECT_GT(area.maxY, 10.f);
            names.insert(area.name);
        }
        EXPECT_GE(names.size(), 12u) << "seed " << seed;
        // The set drops duplicates, so equal sizes mean that no two areas share a name.
        EXPECT_EQ(names.size(), city.areas.size()) << "seed " << seed;
        const Rect bounds = CityLayout::Bounds();
        // Samples the ground every 5 m and stops at the first point without an area, instead of
        // reporting a whole bare district point by point.
        for (float x = bounds.minX; x <= bounds.maxX; x += 5.f)
            for (float z = bounds.minZ; z <= bounds.maxZ; z += 5.f)
                ASSERT_FALSE(city.AreaAt({x, z}).empty()) << "seed " << seed << " at " << x << ", " << z;
    }
}

TEST(CityTraffic, lane_loops_are_closed_and_keep_left_on_the_carriageway) {
    for (std::uint64_t seed : kSeeds) {
        const CityLayout& city = City(seed);
        ASSERT_GE(city.laneLoops.size(), 5u) << "seed " << seed;
        std::set<int> roadsDriven;
        for (const auto& loop : city.laneLoops) {
            const auto& pts = loop.points;
            ASSERT_GE(pts.size(), 8u);
            for (std::size_t k = 0; k < pts.size(); ++k) {
                // The remainder pairs the last point with the first, so the closing stretch of the
                // loop obeys the same limits as the others: with 8 points, point 7 leads to point
                // 0.
                const Vec2 p = Xz(pts[k].position), next = Xz(pts[(k + 1) % pts.size()].position);
                const std::string where =
                    loop.name + " point " + std::to_string(k) + " seed " + std::to_string(seed);
                const float step = (next - p).Length();
                EXPECT_LE(step, 20.f) << where;
                // Points must also not coincide, because the direction to the next one is
                // normalised below. The 0.6 there allows the car's yaw to be about 53 degrees off
                // that direction.
                EXPECT_GT(step, 0.5f) << where;
                // A car placed on a point faces the way to the next one.
                EXPECT_GT(Vec2::Dot(Heading(pts[k].yaw), (next - p).Normalized()), 0.6f) << where;
                const RoadPiece* piece = CarriagewayAt(city, p);
                ASSERT_NE(piece, nullptr) << where;
                // Cars turn within a crossing and two roads meet there, so neither a left side nor
                // a single road can be told from the piece.
                if (InsideCrossing(city, p)) continue;
                const Road& road = city.roads[piece->roadId];
                // Reached only for points outside crossings, so a road that a loop merely cuts
                // across does not count as driven.
                roadsDriven.insert(road.id);
                const Vec2 axis = road.runsAlongX ? Vec2{1, 0} : Vec2{0, 1};
                const Vec2 travel = (next - p).Normalized();
                const float along = Vec2::Dot(travel, axis);
                if (std::abs(along) < 0.7f) continue;  // turning
                const Vec2 forward = axis * (along > 0 ? 1.f : -1.f);
                // Left of travel on the ground plane: heading +z, (0, 1), gives (-1, 0), and
                // heading back gives (1, 0).
                const Vec2 left{-forward.y, forward.x};
                // The point's foot on the centre line; road.centre is a z value for a road along x
                // and an x value otherwise. On a road along z centred at 100, a car heading +z at
                // x = 98 is 2 m to the left and passes, while one heading back needs x above
                // 100.5.
                const Vec2 onCentre = road.runsAlongX ? Vec2{p.x, road.centre} : Vec2{road.centre, p.y};
                EXPECT_GT(Vec2::Dot(p - onCentre, left), 0.5f) << where << " on " << road.name;
            }
        }
        for (const auto& road : city.roads)
            if (road.avenue) {
                EXPECT_TRUE(roadsDriven.count(road.id)) << road.name << " seed " << seed;
            }
    }
}

TEST(CityTraffic, lights_stand_on_the_pavement_facing_the_traffic_they_hold) {
    for (std::uint64_t seed : kSeeds) {
        const CityLayout& city = City(seed);
        std::map<int, std::vector<const TrafficLight*>> groups;
        // Lights keep their order from city.trafficLights within each group, and the index check
        // below depends on it: the indexes at a crossing must count up from 0 in that order.
        for (const auto& light : city.trafficLights) groups[light.crossingId].push_back(&light);
        EXPECT_GE(groups.size(), 6u) << "seed " << seed;
        for (const auto& [crossingId, lights] : groups) {
            const Crossing& crossing = city.crossings[crossingId];
            EXPECT_TRUE(crossing.hasLights);
            // One light for each arm; a mismatch ends the test.
            ASSERT_EQ(static_cast<int>(lights.size()), crossing.ArmCount());
            for (std::size_t k = 0; k < lights.size(); ++k) {
                const TrafficLight& light = *lights[k];
                EXPECT_EQ(light.index, static_cast<int>(k));
                const Vec2 post = Xz(light.position);
                EXPECT_TRUE(city.IsOnRoad(post) && !city.IsOnCarriageway(post)) << "seed " << seed;
                // It faces out along its arm, toward the cars coming in, which keep to its side.
                const Vec2 facing = Heading(light.yaw);
                EXPECT_GT(Vec2::Dot(facing, post - crossing.centre), 0.f);
                // Cars drive against the light's facing, towards the centre. For a light facing +z
                // they travel (0, -1), their left is (1, 0), and the detection zone's centre must
                // lie over 0.5 m to the +x side of the crossing's centre.
                const Vec2 incoming = -facing;
                const Vec2 left{-incoming.y, incoming.x};
                const Vec2 lane = light.detection.Centre();
                EXPECT_TRUE(city.IsOnCarriageway(lane));
                // The zone must end before the crossing box, so it covers cars waiting at the
                // light and not those already crossing.
                EXPECT_FALSE(crossing.box.Overlaps(light.detection));
                EXPECT_GT(Vec2::Dot(lane - crossing.centre, left), 0.5f);
            }
        }
    }
}

TEST(CityLayout, queries_answer_for_road_buildings_and_the_outside) {
    const CityLayout& city = City(42);
    const Crossing& crossing = city.crossings[city.crossings.size() / 2];
    EXPECT_TRUE(city.IsOnRoad(crossing.centre));
    EXPECT_TRUE(city.IsOnCarriageway(crossing.centre));
    // A point already on the road is its own nearest road point, and the comparison is exact, so
    // the query must return it unchanged.
    EXPECT_EQ(city.NearestRoadPoint(crossing.centre), crossing.centre);

    const Building& house = city.buildings.front();
    const Vec2 inside = house.footprint.Centre();
    EXPECT_FALSE(city.IsOnRoad(inside));
    const Vec2 road = city.NearestRoadPoint(inside);
    EXPECT_TRUE(city.IsOnRoad(road));
    EXPECT_LT((road - inside).Length(), 80.f);
    // Passing true limits the search to the carriageway; the plain query may settle for the
    // pavement.
    EXPECT_TRUE(city.IsOnCarriageway(city.NearestRoadPoint(inside, true)));

    EXPECT_TRUE(city.AreaAt({-10.f, 10.f}).empty());
    EXPECT_FALSE(city.IsOnRoad({-10.f, 10.f}));

    auto summary = city.Summary();
    EXPECT_EQ(summary["buildings"], static_cast<int>(city.buildings.size()));
    EXPECT_EQ(summary["places.SPBU"], static_cast<int>(city.PlacesOf(PlaceKind::Spbu).size()));
    EXPECT_EQ(summary["trafficLights"], static_cast<int>(city.trafficLights.size()));
    int points = 0;
    for (const auto& loop : city.laneLoops) points += static_cast<int>(loop.points.size());
    // Counts the points of all loops together, not the loops.
    EXPECT_EQ(summary["lanePoints"], points);
    EXPECT_GT(summary["props.StreetLamp"], 100);
}

}  // namespace
}  // namespace narik::city
