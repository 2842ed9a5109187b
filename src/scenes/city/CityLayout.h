#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec.h"
#include "scenes/city/Rect.h"

namespace narik::city {

// The street scene's city as plain data, generated from a seed (Generate): the same seed gives the
// same city on every machine. Nothing here creates objects; the street scene builder turns it into
// them:
//
// - groundTiles: flat ground boxes, top at y = 0, each at most about 260 m a side (ray casts miss
//   kilometre-sized boxes). Default layer, default walkable navigation area: yards and parks are
//   simply the ground between the road pieces and the buildings.
// - roads: the streets by name (one per grid line), with lane counts and widths, for signs, the map
//   and traffic. roadPieces: the boxes that make them, on the "Jalanan" physics layer and in the
//   "Jalanan" navigation area: carriageways (top 0.02), pavements (top 0.15, the kerb) and lowered
//   driveways (top 0.05) where a forecourt meets the street. Pieces tile without overlapping; an
//   east-west carriageway runs through its crossings, a north-south one stops at them.
// - crossings: where two roads meet, their square and the arms that leave it.
// - blocks: the land between the carriageways (outer includes the pavement ring, inner is the lots).
// - buildings: boxes from footprint × height (wall height; the roof kind sits on top), tagged
//   "Building"; `yaw` is the way the front (door, shutters, glass) faces. Their roofs must not become
//   destinations: keep buildings out of the navigation input or mark them unwalkable.
// - openGround: named walkable pieces off the road (yards, forecourts, car parks, plazas, parks,
//   courtyards, the verge round the city). Never under a building, never on the road; draw them as
//   slabs or ground colour. Each block has some, so an off-road destination exists near every block.
// - props: trees, street lamps, utility poles, kerbs, low front walls, parked motorbikes, the filling
//   stations' canopies and pumps, tyre stacks. `size` is the box in the prop's own frame
//   (x across, y up, z along its yaw); zero means the kind's usual size.
// - laneLoops: closed rings of points for traffic (a PathVehicles with one child per point, in
//   order); the last point joins the first. Cars keep left. Each point faces its direction of travel.
// - trafficLights: the light posts (tagged "LampuLaluLintas"), grouped by crossing (one
//   LaluLintasManager per crossing); `index` is the light's number in its group, clockwise from the
//   north arm, which is also the order in which the waiting role moves on. `detection` is the trigger
//   box across the lanes coming in at that light.
// - areas: neighbourhood trigger volumes tagged "Area", each object named after its neighbourhood;
//   together they cover all the ground.
// - places: the service zones (trigger boxes tagged by PlaceTag: "SPBU", "Bengkel", "Warteg",
//   "IbuKos", "Bank") and the boarding house's door into the room ("PindahScene", a door object at
//   `position` facing out along `yaw`). playerStart and motorcycleParking are next to the boarding
//   house.
//
// Coordinates: metres, Y up, X east, Z north (city x 0..1540, z -1210..0). Vec2 values are (x, z).
// Yaw in degrees, 0 faces +Z (north), 90 faces +X (east).

enum class Side { North, East, South, West };
enum class SurfaceKind { Carriageway, Pavement, Driveway };
enum class BlockUse { Mixed, Residential, Commercial, Market, Park };
enum class BuildingKind {
    House,
    Ruko,
    Warung,
    MarketHall,
    Mosque,
    Minaret,
    Office,
    FuelKiosk,
    Workshop,
    Warteg,
    BoardingHouse,
    Bank
};
enum class RoofKind { Tiled, Flat, Dome, Tarpaulin, MetalGable };
enum class GroundKind { Yard, Gang, Forecourt, CarPark, Plaza, Park, Courtyard, Verge };
enum class PropKind {
    PalmTree,
    BanyanTree,
    StreetLamp,
    UtilityPole,
    Kerb,
    KerbStripes,
    LowWall,
    ParkedMotorbike,
    FuelCanopy,
    FuelPump,
    TyreStack
};
enum class PlaceKind { Spbu, Bengkel, Warteg, IbuKos, PindahScene, Bank };

struct GroundTile {
    Rect rect;
    float top = 0;
    bool operator==(const GroundTile&) const = default;
};

struct Road {
    int id = 0;
    std::string name;
    bool runsAlongX = false;  // east-west; otherwise north-south
    bool avenue = false;
    float centre = 0;          // z of an east-west road, x of a north-south one
    float start = 0, end = 0;  // extent of the carriageway along the road
    float carriagewayWidth = 0;
    float pavementWidth = 0;
    int lanesPerDirection = 1;
    float LaneWidth() const { return carriagewayWidth / (2.f * lanesPerDirection); }
    bool operator==(const Road&) const = default;
};

struct RoadPiece {
    SurfaceKind kind = SurfaceKind::Carriageway;
    Rect rect;
    float top = 0;
    int roadId = 0;               // the road it belongs to or borders
    Side kerbSide = Side::North;  // pavements and driveways: the side facing the carriageway
    bool operator==(const RoadPiece&) const = default;
};

struct Crossing {
    int id = 0;
    Vec2 centre;
    Rect box;  // the square where both carriageways overlap
    int roadAlongX = 0, roadAlongZ = 0;
    std::array<bool, 4> arms{};  // by Side: a carriageway leaves the square that way
    bool hasLights = false;
    int ArmCount() const { return arms[0] + arms[1] + arms[2] + arms[3]; }
    bool operator==(const Crossing&) const = default;
};

struct Block {
    int id = 0;
    int column = 0, row = 0;  // row 0 is the northernmost
    Rect outer, inner;
    BlockUse use = BlockUse::Mixed;
    bool operator==(const Block&) const = default;
};

struct Building {
    int id = 0;
    BuildingKind kind = BuildingKind::House;
    Rect footprint;
    float height = 3;  // walls; the roof comes on top
    int storeys = 1;
    int units = 1;  // shopfronts of a ruko row
    float yaw = 0;  // the front faces this way
    Color wall;
    Color roof;
    RoofKind roofKind = RoofKind::Flat;
    int blockId = -1;
    bool operator==(const Building&) const = default;
};

struct OpenGround {
    GroundKind kind = GroundKind::Yard;
    Rect rect;
    float top = 0;
    int blockId = -1;  // -1 for the verge outside the blocks
    bool operator==(const OpenGround&) const = default;
};

struct Prop {
    PropKind kind = PropKind::PalmTree;
    Vec3 position;
    float yaw = 0;
    Vec3 size;
    bool operator==(const Prop&) const = default;
};

struct LanePoint {
    Vec3 position;
    float yaw = 0;
    bool operator==(const LanePoint&) const = default;
};

struct LaneLoop {
    int id = 0;
    std::string name;
    std::vector<LanePoint> points;
    bool operator==(const LaneLoop&) const = default;
};

struct TrafficLight {
    int id = 0;
    int crossingId = 0;  // its group
    int index = 0;       // its number in the group
    Side arm = Side::North;
    Vec3 position;
    float yaw = 0;  // faces the traffic coming in
    Rect detection;
    Rect stopLine;  // across the lanes coming in, where cars wait while the light is red
    bool operator==(const TrafficLight&) const = default;
};

struct Area {
    std::string name;
    Rect rect;
    float minY = -5, maxY = 60;
    bool operator==(const Area&) const = default;
};

// The boarding house's yard runs this deep from the pavement to its front wall, where the door into
// the room is; the gate in the yard's street wall lies straight in front of the door.
inline constexpr float kKosYardDepth = 14.f;
inline constexpr float kKosGateHalfWidth = 1.f;

struct Place {
    PlaceKind kind = PlaceKind::Spbu;
    Vec3 position;
    float yaw = 0;  // faces the street
    Rect zone;
    float zoneHeight = 3;
    int buildingId = -1;
    int blockId = -1;
    bool operator==(const Place&) const = default;
};

struct Spot {
    Vec3 position;
    float yaw = 0;
    bool operator==(const Spot&) const = default;
};

struct CityLayout {
    std::uint64_t seed = 0;
    std::vector<GroundTile> groundTiles;
    std::vector<Road> roads;
    std::vector<RoadPiece> roadPieces;
    std::vector<Crossing> crossings;
    std::vector<Block> blocks;
    std::vector<Building> buildings;
    std::vector<OpenGround> openGround;
    std::vector<Prop> props;
    std::vector<LaneLoop> laneLoops;
    std::vector<TrafficLight> trafficLights;
    std::vector<Area> areas;
    std::vector<Place> places;
    Spot playerStart;
    Spot motorcycleParking;

    static constexpr Rect Bounds() { return {0.f, -1210.f, 1540.f, 0.f}; }
    // On a carriageway, pavement or driveway: the "Jalanan" layer.
    bool IsOnRoad(Vec2 xz) const;
    bool IsOnCarriageway(Vec2 xz) const;
    // Name of the first area holding the point; empty outside the city.
    std::string_view AreaAt(Vec2 xz) const;
    // Closest point of the road layer (or of the carriageways only).
    Vec2 NearestRoadPoint(Vec2 xz, bool carriagewayOnly = false) const;
    std::vector<const Place*> PlacesOf(PlaceKind kind) const;
    // Counts by kind, for inspection ("buildings.Ruko", "props.StreetLamp", "lanePoints", ...).
    std::map<std::string, int> Summary() const;

    bool operator==(const CityLayout&) const = default;
};

// The tag a place's zone carries in the scene.
std::string_view PlaceTag(PlaceKind kind);
std::string_view ToString(BuildingKind kind);
std::string_view ToString(GroundKind kind);
std::string_view ToString(PropKind kind);
std::string_view ToString(SurfaceKind kind);

// Unit direction and yaw of a side seen from inside a block.
Vec2 Outward(Side side);
float YawOf(Side side);

CityLayout Generate(std::uint64_t seed);

}  // namespace narik::city
