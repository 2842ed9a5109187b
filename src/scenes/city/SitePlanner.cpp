/*
 * Reserves the land for the city's special sites and builds them into the shared CityLayout. Whole
 * blocks go to the market and the parks first; then Run gathers block sides as frontages, Claim
 * finds a free lot on one and records it in reserved_, and a builder fills that lot with ground,
 * buildings, props and places. The blocks must already be in city_.blocks with each id equal to
 * its index. The builders' literal u and v fit the lot sizes Run passes to Claim, so the two must
 * change together.
 */
#include "scenes/city/SitePlanner.h"

#include <algorithm>
#include <cmath>

#include "scenes/city/CityAppend.h"
#include "scenes/city/Palette.h"

namespace narik::city {
namespace {

// Lots keep clear of a block's corners so the corner stays open and walkable.
constexpr float kCornerMargin = 4.f;
// Land left between two reserved sites.
constexpr float kSiteGap = 4.f;

// Only these blocks offer frontages for single lots; market and park blocks are reserved whole.
bool IsOrdinary(const Block& block) { return block.use != BlockUse::Market && block.use != BlockUse::Park; }

}  // namespace

// The market and parks must come first: they take a block without looking at earlier reservations,
// and the frontage lists gathered afterwards leave their blocks out. A site whose Claim fails is
// skipped and the rest still go ahead. Each draw comes from the shared generator, so reordering
// the claims changes the city for a given seed.
Reservations SitePlanner::Run() {
    ChooseMarketAndParks();
    int blockId = -1;

    // Filling stations stand on two different avenues where the grid has them.
    std::vector<Frontage> avenues = Frontages(true);
    int firstStationRoad = -1;
    for (int station = 0; station < 2; ++station) {
        std::vector<Frontage> candidates;
        // Drops the frontages on the road the first station faces, judged by the road and not by
        // the block.
        for (const auto& f : avenues)
            if (grid_.LineFacing(city_.blocks[f.blockId], f.side).roadId != firstStationRoad)
                candidates.push_back(f);
        // With a single avenue nothing is left for the second station, so it may share that road.
        // With no avenue at all, Claim gets an empty list and no station is built.
        if (candidates.empty()) candidates = avenues;
        if (auto lot = Claim(candidates, 44.f, 34.f, blockId)) {
            BuildSpbu(*lot, blockId);
            // Claim has just written blockId, so this looks up the road of the lot actually taken.
            firstStationRoad = grid_.LineFacing(city_.blocks[blockId], lot->facing()).roadId;
        }
    }
    // The integer Range leaves out its upper bound, as the indexing in Claim also relies on, so
    // this tries one or two offices.
    for (int office = rng_.Range(1, 3); office > 0; --office)
        if (auto lot = Claim(avenues, 36.f, 40.f, blockId)) BuildOffice(*lot, blockId);

    // Home sits in the middle third of the city; the food stall is a short walk from it.
    const Rect bounds = CityLayout::Bounds();
    // Starts as the centre of the city, (770, -605), and moves to the front of the boarding
    // house's lot once that is claimed. If that claim fails, the food stall is searched for around
    // the city's centre instead.
    Vec2 middle = bounds.Centre();
    std::vector<Frontage> central = FrontagesNear(middle, 320.f);
    if (auto lot = Claim(central.empty() ? Frontages(false) : central, 24.f, 32.f, blockId)) {
        BuildBoardingHouse(*lot, blockId);
        middle = lot->Point(0, 0);
    }
    // The 260 m are measured to block centres, so the stall itself can lie somewhat farther away.
    std::vector<Frontage> nearHome = FrontagesNear(middle, 260.f);
    if (auto lot = Claim(nearHome.empty() ? Frontages(false) : nearHome, 14.f, 22.f, blockId))
        BuildWarteg(*lot, blockId);
    if (auto lot = Claim(Frontages(false), 26.f, 28.f, blockId)) BuildBengkel(*lot, blockId);
    // An even draw decides whether the bank must face an avenue or may face any road; the wider
    // list includes the avenues too.
    if (auto lot = Claim(rng_.Value() < 0.5f ? avenues : Frontages(false), 22.f, 28.f, blockId))
        BuildBank(*lot, blockId);
    if (auto lot = Claim(Frontages(false), 44.f, 46.f, blockId)) BuildMosque(*lot, blockId);
    return reserved_;
}

void SitePlanner::ChooseMarketAndParks() {
    // Blocks lie between neighbouring grid lines, so there is one column fewer than there are x
    // lines, and likewise for rows.
    const int columns = static_cast<int>(grid_.xLines().size()) - 1;
    const int rows = static_cast<int>(grid_.zLines().size()) - 1;
    // Draws blocks at random until one fits, and gives up with null after 200 tries. With inner
    // set the outermost ring is left out: six columns give 1 to 4. Taking a block changes its use
    // from Mixed, so no later pick can take it again.
    auto pick = [&](BlockUse use, bool inner) {
        for (int tries = 0; tries < 200; ++tries) {
            int c = inner ? rng_.Range(1, columns - 1) : rng_.Range(0, columns);
            int r = inner ? rng_.Range(1, rows - 1) : rng_.Range(0, rows);
            // Blocks are stored row by row: with 5 columns, row 2 and column 3 give index 13.
            Block& block = city_.blocks[static_cast<std::size_t>(r * columns + c)];
            if (block.use != BlockUse::Mixed) continue;
            // BuildMarket takes 20 m off each dimension, so these minimums keep the hall at least
            // 50 by 40 m.
            if (use == BlockUse::Market && (block.inner.Width() < 70.f || block.inner.Depth() < 60.f))
                continue;
            block.use = use;
            reserved_.rects.push_back(block.inner);
            return &block;
        }
        // The cast gives both returns the type Block*, which the lambda's deduced return type
        // requires.
        return static_cast<Block*>(nullptr);
    };
    if (Block* market = pick(BlockUse::Market, true)) BuildMarket(*market);
    for (int park = 0; park < 2; ++park)
        if (Block* block = pick(BlockUse::Park, false)) BuildPark(*block);
}

// Lists one entry per block side, so a block with two sides on avenues has twice the chance of
// being drawn from the avenue list.
std::vector<SitePlanner::Frontage> SitePlanner::Frontages(bool avenueOnly) const {
    std::vector<Frontage> found;
    for (const auto& block : city_.blocks) {
        if (!IsOrdinary(block)) continue;
        for (Side side : {Side::North, Side::East, Side::South, Side::West})
            if (!avenueOnly || grid_.LineFacing(block, side).avenue) found.push_back({block.id, side});
    }
    return found;
}

// Tests the centre of the block's lot area, so all four sides of a block are in or out together.
std::vector<SitePlanner::Frontage> SitePlanner::FrontagesNear(Vec2 centre, float radius) const {
    std::vector<Frontage> found;
    for (const auto& f : Frontages(false))
        if ((city_.blocks[f.blockId].inner.Centre() - centre).Length() <= radius) found.push_back(f);
    return found;
}

// Tries random positions on random frontages until a lot fits and is clear, up to 400 times.
// Success reserves the lot and writes blockId; failure returns nothing and leaves blockId as it
// was, so callers may read it only after a success.
std::optional<LotFrame> SitePlanner::Claim(const std::vector<Frontage>& candidates, float width, float depth,
                                           int& blockId) {
    if (candidates.empty()) return std::nullopt;
    for (int tries = 0; tries < 400; ++tries) {
        const Frontage& f =
            candidates[static_cast<std::size_t>(rng_.Range(0, static_cast<int>(candidates.size())))];
        const Block& block = city_.blocks[f.blockId];
        const Rect& in = block.inner;
        const bool northSouth = f.side == Side::North || f.side == Side::South;
        // Range of the lot's centre along the side. A 44 m lot on a side running from 0 to 100 can
        // be centred from 26 to 74, which keeps both ends 4 m from the corners.
        const float lo = (northSouth ? in.minX : in.minZ) + kCornerMargin + width / 2;
        const float hi = (northSouth ? in.maxX : in.maxZ) - kCornerMargin - width / 2;
        const float across = northSouth ? in.Depth() : in.Width();
        // Skips sides too short for the lot, and blocks that would keep less than 12 m behind it:
        // a 46 m deep lot needs a block at least 58 m across.
        if (hi < lo || depth > across - 12.f) continue;
        LotFrame lot = LotFrame::OnBlockSide(block, f.side, rng_.Range(lo, hi), width, depth);
        Rect site = lot.Whole();
        // Overlaps ignores touching edges, so a site exactly kSiteGap away is accepted.
        bool clear = std::none_of(reserved_.rects.begin(), reserved_.rects.end(),
                                  [&](const Rect& r) { return r.Inflated(kSiteGap).Overlaps(site); });
        if (!clear) continue;
        // Recorded before the lot is returned, so the next Claim already keeps clear of it.
        reserved_.rects.push_back(site);
        blockId = block.id;
        return lot;
    }
    return std::nullopt;
}

// Sorts the ends because u runs against the world axis on some sides: a south-facing lot centred
// on x 100 turns u 8 to 16 into x 92 and 84, stored as 84 to 92.
void SitePlanner::AddDriveway(int blockId, const LotFrame& lot, float u0, float u1) {
    float a = lot.AlongOf(u0), b = lot.AlongOf(u1);
    reserved_.driveways.push_back({blockId, lot.facing(), std::min(a, b), std::max(a, b)});
}

// The position defaults to the zone's centre at height y, and the yaw faces the street. A place
// that needs another position has to change it after this call.
void SitePlanner::AddPlace(PlaceKind kind, const LotFrame& lot, const Rect& zone, float y, int buildingId,
                           int blockId, float zoneHeight) {
    Place place;
    place.kind = kind;
    Vec2 c = zone.Centre();
    place.position = {c.x, y, c.y};
    place.yaw = lot.yaw();
    place.zone = zone;
    place.zoneHeight = zoneHeight;
    place.buildingId = buildingId;
    place.blockId = blockId;
    city_.places.push_back(place);
}

// Covers the ground left of, right of and behind a building that fills u0 to u1 and v0 to v1. The
// rear strip spans only the building's width, so it does not overlap the side strips, which run to
// the back of the lot. The ground in front is left to the caller.
void SitePlanner::SideYards(const LotFrame& lot, float u0, float u1, float v0, float v1, int blockId) {
    const float w = lot.width() / 2, d = lot.depth();
    AddGround(city_, GroundKind::Yard, lot.Area(-w, u0, v0, d), blockId);
    AddGround(city_, GroundKind::Yard, lot.Area(u1, w, v0, d), blockId);
    AddGround(city_, GroundKind::Yard, lot.Area(u0, u1, v1, d), blockId);
}

void SitePlanner::BuildMarket(const Block& block) {
    const Rect& in = block.inner;
    // The hall stops growing at 90 by 70 m and leaves at least 10 m free on each side.
    Vec2 size{std::min(in.Width() - 20.f, 90.f), std::min(in.Depth() - 20.f, 70.f)};
    Rect hall = Rect::FromCentre(in.Centre(), size);
    Building b;
    b.kind = BuildingKind::MarketHall;
    b.footprint = hall;
    b.height = 8.f;
    b.wall = palette::kWalls[0];
    b.roof = palette::kMetalRoof;
    b.roofKind = RoofKind::MetalGable;
    b.blockId = block.id;
    AddBuilding(city_, b);
    // The northern plaza and the southern car park take the block's full width, corners included,
    // so the two side plazas span only the hall's depth and the pieces do not overlap.
    AddGround(city_, GroundKind::Plaza, {in.minX, hall.maxZ, in.maxX, in.maxZ}, block.id, 0.05f);
    AddGround(city_, GroundKind::CarPark, {in.minX, in.minZ, in.maxX, hall.minZ}, block.id, 0.05f);
    AddGround(city_, GroundKind::Plaza, {in.minX, hall.minZ, hall.minX, hall.maxZ}, block.id, 0.05f);
    AddGround(city_, GroundKind::Plaza, {hall.maxX, hall.minZ, in.maxX, hall.maxZ}, block.id, 0.05f);
    float mid = in.Centre().x;
    // Written in world coordinates, as a whole block has no LotFrame: a 10 m opening in the middle
    // of the south side, leading to the car park.
    reserved_.driveways.push_back({block.id, Side::South, mid - 5.f, mid + 5.f});
    for (float x = in.minX + 6.f; x < in.maxX - 4.f; x += 18.f)
        AddProp(city_, PropKind::PalmTree, {x, 0.05f, (in.maxZ + hall.maxZ) / 2}, 0.f);
}

void SitePlanner::BuildPark(const Block& block) {
    const Rect& in = block.inner;
    AddGround(city_, GroundKind::Park, in, block.id);
    constexpr float kSpacing = 15.f;
    for (float z = in.minZ + 6.f; z < in.maxZ - 5.f; z += kSpacing) {
        for (float x = in.minX + 6.f; x < in.maxX - 5.f; x += kSpacing) {
            // Keeps a tree at roughly 60% of the grid points, and about 40% of those are banyans.
            if (rng_.Value() > 0.6f) continue;
            PropKind kind = rng_.Value() < 0.4f ? PropKind::BanyanTree : PropKind::PalmTree;
            // The shift of up to 3 m is less than the loops' margins, so trunks stay inside the
            // park, and neighbours on the 15 m grid remain at least 9 m apart.
            AddProp(city_, kind, {x + rng_.Range(-3.f, 3.f), 0.f, z + rng_.Range(-3.f, 3.f)},
                    rng_.Range(0.f, 360.f));
        }
    }
}

void SitePlanner::BuildSpbu(const LotFrame& lot, int blockId) {
    // The 36 m opening leaves 4 m at each end of the frontage, where the palms at u -20.5 and 20.5
    // stand clear of cars.
    AddDriveway(blockId, lot, -18.f, 18.f);
    AddGround(city_, GroundKind::Forecourt, lot.Area(-22, 22, 0, 23), blockId, 0.05f);
    Building kiosk;
    kiosk.kind = BuildingKind::FuelKiosk;
    kiosk.footprint = lot.Area(-8, 8, 24, 32);
    kiosk.height = 3.5f;
    kiosk.yaw = lot.yaw();
    kiosk.wall = palette::kWalls[5];
    kiosk.roof = palette::kFuelRed;
    kiosk.roofKind = RoofKind::Flat;
    kiosk.blockId = blockId;
    int id = AddBuilding(city_, kiosk);
    AddGround(city_, GroundKind::Yard, lot.Area(-22, -8, 23, 34), blockId);
    AddGround(city_, GroundKind::Yard, lot.Area(8, 22, 23, 34), blockId);
    AddGround(city_, GroundKind::Yard, lot.Area(-8, 8, 32, 34), blockId);
    // At 26 by 14 m around v 11 the canopy spans v 4 to 18, covering the pumps at v 8 and 14 and
    // the service zone from v 5 to 17. The height of 0.05 is the top of the forecourt.
    AddProp(city_, PropKind::FuelCanopy, lot.Point3(0, 11, 0.05f), lot.yaw(), {26.f, 5.5f, 14.f});
    for (float u : {-5.f, 5.f})
        for (float v : {8.f, 14.f})
            AddProp(city_, PropKind::FuelPump, lot.Point3(u, v, 0.05f), lot.yaw() + 90.f);
    for (float u : {-20.5f, 20.5f}) AddProp(city_, PropKind::PalmTree, lot.Point3(u, 2.5f, 0.05f), 0.f);
    AddPlace(PlaceKind::Spbu, lot, lot.Area(-12, 12, 5, 17), 0.05f, id, blockId);
}

void SitePlanner::BuildOffice(const LotFrame& lot, int blockId) {
    AddDriveway(blockId, lot, 8.f, 16.f);
    AddGround(city_, GroundKind::CarPark, lot.Area(-18, 18, 0, 12), blockId, 0.05f);
    Building tower;
    tower.kind = BuildingKind::Office;
    tower.footprint = lot.Area(-12, 12, 12, 34);
    // Gives 8 to 14 storeys, so the walls are 28.8 to 50.4 m high.
    tower.storeys = rng_.Range(8, 15);
    tower.height = 3.6f * static_cast<float>(tower.storeys);
    tower.yaw = lot.yaw();
    tower.wall = rng_.Value() < 0.5f ? palette::kWalls[3] : palette::kWalls[0];
    tower.roof = palette::kConcrete;
    tower.roofKind = RoofKind::Flat;
    tower.blockId = blockId;
    AddBuilding(city_, tower);
    SideYards(lot, -12, 12, 12, 34, blockId);
    // Both palms stand to the left of the driveway, which takes u 8 to 16.
    for (float u : {-16.f, -4.f}) AddProp(city_, PropKind::PalmTree, lot.Point3(u, 1.5f, 0.05f), 0.f);
}

void SitePlanner::BuildBoardingHouse(const LotFrame& lot, int blockId) {
    // The same u 5 to 9 is left open in the front wall below and the motorcycle is parked at u 7,
    // so these numbers must move together.
    AddDriveway(blockId, lot, 5.f, 9.f);
    AddGround(city_, GroundKind::Yard, lot.Area(-12, 12, 0, kKosYardDepth), blockId);
    Building kos;
    kos.kind = BuildingKind::BoardingHouse;
    // The front at v 14 has to equal kKosYardDepth, which sets the yard's depth and the door's
    // position.
    kos.footprint = lot.Area(-8, 8, 14, 26);
    kos.storeys = 2;
    kos.height = 6.2f;
    kos.yaw = lot.yaw();
    kos.wall = palette::Pick(rng_, palette::kWalls);
    kos.roof = palette::Pick(rng_, palette::kTiles);
    kos.roofKind = RoofKind::Tiled;
    kos.blockId = blockId;
    int id = AddBuilding(city_, kos);
    SideYards(lot, -8, 8, 14, 26, blockId);
    // The front wall leaves a gate for walking in and the driveway for the motorcycle.
    AddFrontWall(city_, lot, -12.f, -kKosGateHalfWidth, 0.4f);
    AddFrontWall(city_, lot, kKosGateHalfWidth, 5.f, 0.4f);
    AddFrontWall(city_, lot, 9.f, 12.f, 0.4f);
    AddProp(city_, PropKind::PalmTree, lot.Point3(10.5f, 11.f, 0.f), 0.f);

    // Lies to one side of the yard, apart from the door's zone at u -1 to 1 and the player's start
    // at u 2.
    AddPlace(PlaceKind::IbuKos, lot, lot.Area(-8, -4, 7, 11), 0.f, id, blockId);
    // The door object stands a metre up on the front wall, facing out: arriving players are put two
    // metres in front of it, on the ground.
    AddPlace(PlaceKind::PindahScene, lot, lot.Area(-1, 1, 12.4f, 13.95f), 1.f, id, blockId, 2.2f);
    // AddPlace centred the door in its zone, at v 13.175, so it is moved back to the wall at v 14.
    // This must directly follow the call that added it, as back() is simply the newest place.
    Place& door = city_.places.back();
    door.position = lot.Point3(0, kKosYardDepth, 1.f);
    // The player starts 5 m in front of the house and slightly beside the door, facing the street.
    city_.playerStart = {lot.Point3(2, 9, 0.f), lot.yaw()};
    city_.motorcycleParking = {lot.Point3(7, 6, 0.f), lot.yaw()};
}

void SitePlanner::BuildWarteg(const LotFrame& lot, int blockId) {
    AddGround(city_, GroundKind::Yard, lot.Area(-7, 7, 0, 8), blockId);
    Building stall;
    stall.kind = BuildingKind::Warteg;
    stall.footprint = lot.Area(-5, 5, 8, 18);
    stall.height = 3.4f;
    stall.yaw = lot.yaw();
    stall.wall = rng_.Value() < 0.5f ? palette::kWalls[1] : palette::kWalls[3];
    stall.roof = palette::Pick(rng_, palette::kTiles);
    stall.roofKind = RoofKind::Tiled;
    stall.blockId = blockId;
    int id = AddBuilding(city_, stall);
    SideYards(lot, -5, 5, 8, 18, blockId);
    // The motorbikes face the stall and stand outside the zone, which spans u -3 to 3.
    for (float u : {-5.5f, 5.5f})
        AddProp(city_, PropKind::ParkedMotorbike, lot.Point3(u, 2.f, 0.f), lot.yaw() + 180.f);
    // The zone ends at v 7.8, just short of the front wall at v 8, so it is reached from the yard.
    AddPlace(PlaceKind::Warteg, lot, lot.Area(-3, 3, 4, 7.8f), 0.f, id, blockId);
}

void SitePlanner::BuildBengkel(const LotFrame& lot, int blockId) {
    AddDriveway(blockId, lot, -9.f, 9.f);
    AddGround(city_, GroundKind::Forecourt, lot.Area(-13, 13, 0, 12), blockId, 0.05f);
    Building shop;
    shop.kind = BuildingKind::Workshop;
    shop.footprint = lot.Area(-10, 10, 12, 26);
    shop.height = 5.f;
    shop.yaw = lot.yaw();
    shop.wall = palette::Pick(rng_, palette::kWalls);
    shop.roof = palette::kMetalRoof;
    shop.roofKind = RoofKind::MetalGable;
    shop.blockId = blockId;
    int id = AddBuilding(city_, shop);
    SideYards(lot, -10, 10, 12, 26, blockId);
    // The stacks stand in the side yards, 3 m wide between the walls at u 10 and the lot's edge at
    // u 13. Those yards have their top at 0, hence the height of 0 here instead of the forecourt's
    // 0.05.
    AddProp(city_, PropKind::TyreStack, lot.Point3(-11.5f, 14.f, 0.f), 0.f);
    AddProp(city_, PropKind::TyreStack, lot.Point3(-11.5f, 17.5f, 0.f), 0.f);
    AddProp(city_, PropKind::TyreStack, lot.Point3(11.5f, 15.f, 0.f), 0.f);
    AddPlace(PlaceKind::Bengkel, lot, lot.Area(-7, 7, 3, 10), 0.05f, id, blockId);
}

void SitePlanner::BuildBank(const LotFrame& lot, int blockId) {
    AddGround(city_, GroundKind::Plaza, lot.Area(-11, 11, 0, 10), blockId, 0.05f);
    Building bank;
    bank.kind = BuildingKind::Bank;
    bank.footprint = lot.Area(-8, 8, 10, 24);
    bank.storeys = 2;
    bank.height = 7.f;
    bank.yaw = lot.yaw();
    bank.wall = palette::kWalls[5];
    bank.roof = palette::kGlassBlue;
    bank.roofKind = RoofKind::Flat;
    bank.blockId = blockId;
    int id = AddBuilding(city_, bank);
    SideYards(lot, -8, 8, 10, 24, blockId);
    AddProp(city_, PropKind::ParkedMotorbike, lot.Point3(-9.f, 3.f, 0.05f), lot.yaw() + 180.f);
    // Uses the plaza's height of 0.05 and stops 0.2 m in front of the bank's wall.
    AddPlace(PlaceKind::Bank, lot, lot.Area(-3, 3, 6, 9.8f), 0.05f, id, blockId);
}

void SitePlanner::BuildMosque(const LotFrame& lot, int blockId) {
    AddGround(city_, GroundKind::Courtyard, lot.Area(-22, 22, 0, 16), blockId, 0.05f);
    Color wall = rng_.Value() < 0.5f ? palette::kWalls[5] : palette::kWalls[1];
    Color dome = rng_.Value() < 0.5f ? palette::kDomeGreen : palette::kDomeGold;
    Building hall;
    hall.kind = BuildingKind::Mosque;
    hall.footprint = lot.Area(-12, 12, 16, 40);
    hall.height = 7.f;
    hall.yaw = lot.yaw();
    hall.wall = wall;
    hall.roof = dome;
    hall.roofKind = RoofKind::Dome;
    hall.blockId = blockId;
    AddBuilding(city_, hall);
    // Copying the hall gives the minaret the same colours, dome, yaw and block. AddBuilding works
    // on its own copy, so each of the two gets its own id.
    Building minaret = hall;
    minaret.kind = BuildingKind::Minaret;
    minaret.footprint = lot.Area(13, 17, 16, 20);
    minaret.height = 26.f;
    AddBuilding(city_, minaret);
    // Laid by hand because SideYards goes round a single footprint; here the right-hand strip has
    // to begin beyond the minaret, at u 17.
    AddGround(city_, GroundKind::Yard, lot.Area(-22, -12, 16, 46), blockId);
    AddGround(city_, GroundKind::Yard, lot.Area(17, 22, 16, 46), blockId);
    AddGround(city_, GroundKind::Yard, lot.Area(-12, 17, 40, 46), blockId);
    for (float u : {-17.f, 17.f}) AddProp(city_, PropKind::BanyanTree, lot.Point3(u, 8.f, 0.05f), 0.f);
}

}  // namespace narik::city
