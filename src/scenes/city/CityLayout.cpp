/*
 * Answers point, kind and count queries over a finished CityLayout, and turns the city enums into
 * names, directions and angles. The queries scan the plain vectors without an index, so their cost
 * grows with the city and the first match follows the order in which pieces were added. The names
 * from ToString and PlaceTag also form the keys of Summary, so changing one renames a counter.
 * Outward and YawOf describe the same four directions and must stay in step, since LotFrame uses
 * both.
 */
#include "scenes/city/CityLayout.h"

#include <limits>

namespace narik::city {

// Rect::Contains counts edges as inside, so a point on the seam between two pieces is on the road.
bool CityLayout::IsOnRoad(Vec2 xz) const {
    for (const auto& piece : roadPieces)
        if (piece.rect.Contains(xz)) return true;
    return false;
}

bool CityLayout::IsOnCarriageway(Vec2 xz) const {
    for (const auto& piece : roadPieces)
        if (piece.kind == SurfaceKind::Carriageway && piece.rect.Contains(xz)) return true;
    return false;
}

// The view points into the area's own name, so it holds only while that entry of areas stays in
// place. A point on a border shared by two areas gets the one listed first.
std::string_view CityLayout::AreaAt(Vec2 xz) const {
    for (const auto& area : areas)
        if (area.rect.Contains(xz)) return area.name;
    return {};
}

// Clamps the point to each piece and keeps the closest result, comparing squared lengths to spare
// the square root. A point already inside a piece comes back unchanged, at distance 0. On a tie
// the earlier piece wins, and with no matching piece the input point itself is returned.
Vec2 CityLayout::NearestRoadPoint(Vec2 xz, bool carriagewayOnly) const {
    Vec2 best = xz;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& piece : roadPieces) {
        if (carriagewayOnly && piece.kind != SurfaceKind::Carriageway) continue;
        Vec2 p = piece.rect.Clamp(xz);
        float d = (p - xz).SqrLength();
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

// The pointers lead into places, so they dangle once that vector grows or the layout is destroyed.
std::vector<const Place*> CityLayout::PlacesOf(PlaceKind kind) const {
    std::vector<const Place*> found;
    for (const auto& place : places)
        if (place.kind == kind) found.push_back(&place);
    return found;
}

// Keys with a dot count one kind each and appear only when at least one such item exists, because
// the increment creates them from 0. The plain totals are present even when they are 0.
std::map<std::string, int> CityLayout::Summary() const {
    std::map<std::string, int> counts;
    counts["groundTiles"] = static_cast<int>(groundTiles.size());
    counts["roads"] = static_cast<int>(roads.size());
    for (const auto& road : roads) counts[road.avenue ? "roads.avenue" : "roads.street"]++;
    for (const auto& piece : roadPieces) counts["roadPieces." + std::string(ToString(piece.kind))]++;
    counts["crossings"] = static_cast<int>(crossings.size());
    counts["blocks"] = static_cast<int>(blocks.size());
    counts["buildings"] = static_cast<int>(buildings.size());
    for (const auto& b : buildings) counts["buildings." + std::string(ToString(b.kind))]++;
    for (const auto& g : openGround) counts["openGround." + std::string(ToString(g.kind))]++;
    counts["props"] = static_cast<int>(props.size());
    for (const auto& p : props) counts["props." + std::string(ToString(p.kind))]++;
    counts["laneLoops"] = static_cast<int>(laneLoops.size());
    int points = 0;
    for (const auto& loop : laneLoops) points += static_cast<int>(loop.points.size());
    counts["lanePoints"] = points;
    counts["trafficLights"] = static_cast<int>(trafficLights.size());
    // Groups are counted from the crossings that have lights, not from the light posts, so four
    // posts at one crossing add 1 here and 4 to trafficLights.
    int groups = 0;
    for (const auto& c : crossings) groups += c.hasLights ? 1 : 0;
    counts["trafficLightGroups"] = groups;
    counts["areas"] = static_cast<int>(areas.size());
    counts["places"] = static_cast<int>(places.size());
    for (const auto& p : places) counts["places." + std::string(PlaceTag(p.kind))]++;
    return counts;
}

// The tags are literals, so the views never dangle. The return after the switch answers for a
// value outside the enumerators.
std::string_view PlaceTag(PlaceKind kind) {
    switch (kind) {
        case PlaceKind::Spbu:
            return "SPBU";
        case PlaceKind::Bengkel:
            return "Bengkel";
        case PlaceKind::Warteg:
            return "Warteg";
        case PlaceKind::IbuKos:
            return "IbuKos";
        case PlaceKind::PindahScene:
            return "PindahScene";
        case PlaceKind::Bank:
            return "Bank";
    }
    return "Untagged";
}

std::string_view ToString(BuildingKind kind) {
    switch (kind) {
        case BuildingKind::House:
            return "House";
        case BuildingKind::Ruko:
            return "Ruko";
        case BuildingKind::Warung:
            return "Warung";
        case BuildingKind::MarketHall:
            return "MarketHall";
        case BuildingKind::Mosque:
            return "Mosque";
        case BuildingKind::Minaret:
            return "Minaret";
        case BuildingKind::Office:
            return "Office";
        case BuildingKind::FuelKiosk:
            return "FuelKiosk";
        case BuildingKind::Workshop:
            return "Workshop";
        case BuildingKind::Warteg:
            return "Warteg";
        case BuildingKind::BoardingHouse:
            return "BoardingHouse";
        case BuildingKind::Bank:
            return "Bank";
    }
    return "Unknown";
}

std::string_view ToString(GroundKind kind) {
    switch (kind) {
        case GroundKind::Yard:
            return "Yard";
        case GroundKind::Gang:
            return "Gang";
        case GroundKind::Forecourt:
            return "Forecourt";
        case GroundKind::CarPark:
            return "CarPark";
        case GroundKind::Plaza:
            return "Plaza";
        case GroundKind::Park:
            return "Park";
        case GroundKind::Courtyard:
            return "Courtyard";
        case GroundKind::Verge:
            return "Verge";
    }
    return "Unknown";
}

std::string_view ToString(PropKind kind) {
    switch (kind) {
        case PropKind::PalmTree:
            return "PalmTree";
        case PropKind::BanyanTree:
            return "BanyanTree";
        case PropKind::StreetLamp:
            return "StreetLamp";
        case PropKind::UtilityPole:
            return "UtilityPole";
        case PropKind::Kerb:
            return "Kerb";
        case PropKind::KerbStripes:
            return "KerbStripes";
        case PropKind::LowWall:
            return "LowWall";
        case PropKind::ParkedMotorbike:
            return "ParkedMotorbike";
        case PropKind::FuelCanopy:
            return "FuelCanopy";
        case PropKind::FuelPump:
            return "FuelPump";
        case PropKind::TyreStack:
            return "TyreStack";
    }
    return "Unknown";
}

std::string_view ToString(SurfaceKind kind) {
    switch (kind) {
        case SurfaceKind::Carriageway:
            return "Carriageway";
        case SurfaceKind::Pavement:
            return "Pavement";
        case SurfaceKind::Driveway:
            return "Driveway";
    }
    return "Unknown";
}

// The second component is z, so north is {0, 1}. LotFrame derives its rightward axis and depth
// from this vector, which therefore has to stay of unit length for u and v to be metres.
Vec2 Outward(Side side) {
    switch (side) {
        case Side::North:
            return {0, 1};
        case Side::East:
            return {1, 0};
        case Side::South:
            return {0, -1};
        case Side::West:
            return {-1, 0};
    }
    return {0, 1};
}

// Relies on Side being declared clockwise from north: East is 1 and gives 90, West is 3 and gives
// 270. Reordering the enum would turn every front.
float YawOf(Side side) { return 90.f * static_cast<float>(side); }

}  // namespace narik::city
