/*
 * Plans a rectangular road grid and turns it into city geometry. Plan fixes the line positions,
 * avenues, names and road ids from the random source; after that the grid is only read. AddStreets
 * derives roads, carriageways, crossings, blocks, ground tiles and verges from those lines.
 * AddPavements must follow it, because it walks the blocks stored in the city, and it takes the
 * driveways as input so that they can be cut out of the strips. North is the larger z throughout,
 * so row 0 is the northernmost.
 */
#include "scenes/city/StreetGrid.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace narik::city {
namespace {

// Ground tiles lie at 0, so each road surface needs its own height above them. A driveway sits
// between carriageway and pavement, which makes it a dip in the pavement.
constexpr float kCarriagewayTop = 0.02f;
constexpr float kPavementTop = 0.15f;
constexpr float kDrivewayTop = 0.05f;
constexpr float kMinBlock = 72.f;
constexpr float kMaxBlock = 138.f;
// Long straight pieces are cut so no box gets near the size at which ray casts start missing it.
constexpr float kMaxPieceLength = 300.f;

const char* const kStreetNames[] = {
    "Melati",  "Kenanga", "Cendana", "Flamboyan", "Mawar",    "Anggrek", "Dahlia",    "Kamboja",
    "Cempaka", "Teratai", "Seroja",  "Angsana",   "Beringin", "Mangga",  "Rambutan",  "Durian",
    "Salak",   "Jambu",   "Nangka",  "Kelapa",    "Pisang",   "Sawo",    "Belimbing", "Kemuning",
    "Tanjung", "Asoka",   "Srikaya", "Kenari",    "Cemara",   "Bambu",   "Waru",      "Jati"};

// Picks `count` avenue positions among the inner lines, at least three lines apart.
std::vector<int> PickAvenues(Random& rng, int lineCount, int count) {
    std::vector<int> chosen;
    // The number of tries is capped because early picks can leave no line that is three away from
    // all of them. The result may then hold fewer than `count` entries, and it is in no particular
    // order.
    for (int tries = 0; tries < 200 && static_cast<int>(chosen.size()) < count; ++tries) {
        // Starting at 2 and stopping short of the end keeps avenues off the outermost lines, which
        // form the ring road.
        int candidate = rng.Range(2, lineCount - 2);
        bool clear = std::all_of(chosen.begin(), chosen.end(),
                                 [&](int other) { return std::abs(other - candidate) >= 3; });
        if (clear) chosen.push_back(candidate);
    }
    return chosen;
}

// Lays the lines of one axis from `first` to `last` centre with blocks of varied size between them.
std::vector<GridLine> PlanAxis(Random& rng, float first, float last, int blocks, int avenues) {
    std::vector<GridLine> lines(blocks + 1);
    for (int index : PickAvenues(rng, blocks + 1, avenues)) lines[index].avenue = true;

    const float span = std::abs(last - first);
    float carriageways = 0;
    for (const auto& line : lines) carriageways += 2 * line.HalfCarriageway();
    // The span runs from centre to centre, so the outer halves of the first and last carriageways
    // lie outside it and are added back. With a span of 1480, 11 blocks and two avenues, the
    // carriageways take 10 * 9 + 2 * 16 = 122, leaving 1480 - 122 + 9 = 1367 for the blocks.
    const float blockTotal =
        span - carriageways + lines.front().HalfCarriageway() + lines.back().HalfCarriageway();

    // Draw each block's size, then share the difference to the wanted total out over the room each
    // block has left before its bound, so every block stays within the bounds.
    std::vector<float> sizes(blocks);
    float sum = 0;
    for (auto& size : sizes) sum += (size = rng.Range(kMinBlock, kMaxBlock));
    const float difference = blockTotal - sum;
    float room = 0;
    for (float size : sizes) room += difference > 0 ? kMaxBlock - size : size - kMinBlock;
    if (room > 0) {
        // Sizes 80 and 120 with a wanted total of 230 are 30 short and have 58 + 18 = 76 of room,
        // so the share is about 0.395 and they grow to about 102.9 and 127.1. When the sizes must
        // shrink, the share is negative and room is measured down to the minimum. The clamp stops
        // a block from passing its bound even if the total is out of reach.
        const float share = std::clamp(difference / room, -1.f, 1.f);
        for (auto& size : sizes) size += share * (difference > 0 ? kMaxBlock - size : size - kMinBlock);
    }

    // The z lines are planned from -30 down to -1180, so distances are summed as positive values
    // and given their sign here.
    const float direction = last > first ? 1.f : -1.f;
    float distance = 0;
    lines[0].centre = first;
    for (int k = 0; k < blocks; ++k) {
        distance += lines[k].HalfCarriageway() + sizes[k] + lines[k + 1].HalfCarriageway();
        lines[k + 1].centre = first + direction * distance;
    }
    lines.back().centre = last;  // absorbs rounding
    return lines;
}

void AddSplit(CityLayout& city, RoadPiece piece, bool alongX) {
    const float from = alongX ? piece.rect.minX : piece.rect.minZ;
    const float to = alongX ? piece.rect.maxX : piece.rect.maxZ;
    // Rounding up keeps every part within the limit: a strip 1494 long becomes 5 parts of 298.8.
    // The lower bound of 1 still yields a piece when the length is zero.
    const int parts = std::max(1, static_cast<int>(std::ceil((to - from) / kMaxPieceLength)));
    for (int k = 0; k < parts; ++k) {
        RoadPiece part = piece;
        float a = from + (to - from) * k / parts;
        // The last part takes the exact end instead of a computed one, so rounding can't leave a
        // gap there.
        float b = k + 1 == parts ? to : from + (to - from) * (k + 1) / parts;
        if (alongX) {
            part.rect.minX = a;
            part.rect.maxX = b;
        } else {
            part.rect.minZ = a;
            part.rect.maxZ = b;
        }
        city.roadPieces.push_back(part);
    }
}

// A pavement strip, with the driveways that cross it turned into lowered pieces.
void AddPavementStrip(CityLayout& city, RoadPiece strip, bool alongX, std::vector<Driveway> cuts) {
    // The sweep below moves one way along the strip, so the cuts must be in order of their start.
    // Their from and to are world coordinates on the strip's axis, not offsets from its corner.
    std::sort(cuts.begin(), cuts.end(), [](const Driveway& a, const Driveway& b) { return a.from < b.from; });
    float cursor = alongX ? strip.rect.minX : strip.rect.minZ;
    const float end = alongX ? strip.rect.maxX : strip.rect.maxZ;
    auto emit = [&](float a, float b, SurfaceKind kind) {
        // Drops slivers, and also the empty stretch between touching cuts or before a cut that
        // starts at the strip's end.
        if (b - a < 0.05f) return;
        RoadPiece piece = strip;
        piece.kind = kind;
        piece.top = kind == SurfaceKind::Driveway ? kDrivewayTop : kPavementTop;
        if (alongX) {
            piece.rect.minX = a;
            piece.rect.maxX = b;
        } else {
            piece.rect.minZ = a;
            piece.rect.maxZ = b;
        }
        city.roadPieces.push_back(piece);
    };
    for (const auto& cut : cuts) {
        // Clamping to the cursor and the strip's end resolves overlaps and overhangs. On a strip
        // from 100 to 180, cuts 120-126 and 124-130 give pavement to 120, driveways 120-126 and
        // 126-130, then pavement to 180. A cut wholly inside an earlier one is skipped.
        float a = std::max(cut.from, cursor), b = std::min(cut.to, end);
        if (b <= a) continue;
        emit(cursor, a, SurfaceKind::Pavement);
        emit(a, b, SurfaceKind::Driveway);
        cursor = b;
    }
    emit(cursor, end, SurfaceKind::Pavement);
}

}  // namespace

StreetGrid StreetGrid::Plan(Random& rng) {
    StreetGrid grid;
    // The random draws happen in a fixed order: x axis, z axis, then names. Adding or moving a
    // draw changes everything planned after it for the same seed.
    grid.xLines_ = PlanAxis(rng, 30.f, 1510.f, rng.Range(11, 14), 2);
    grid.zLines_ = PlanAxis(rng, -30.f, -1180.f, rng.Range(9, 12), 1);
    std::vector<std::string> names(std::begin(kStreetNames), std::end(kStreetNames));
    // A Fisher-Yates shuffle. It relies on the upper bound of Range being exclusive: an inclusive
    // one could index past the end on the first pass.
    for (std::size_t i = names.size() - 1; i > 0; --i)
        std::swap(names[i], names[static_cast<std::size_t>(rng.Range(0, static_cast<int>(i) + 1))]);
    int id = 0;
    auto name = [&](GridLine& line) {
        // Ids count up from 0 over the x lines and then the z lines. AddStreets appends its roads
        // in the same order, so in a city that starts without roads an id is also the road's
        // index.
        line.roadId = id;
        line.name = static_cast<std::size_t>(id) < names.size() ? names[id] : "Baru " + std::to_string(id);
        ++id;
    };
    for (auto& line : grid.xLines_) name(line);
    for (auto& line : grid.zLines_) name(line);
    return grid;
}

const GridLine& StreetGrid::LineFacing(const Block& block, Side side) const {
    switch (side) {
        case Side::North:
            // Line `row` bounds a block on the north and line `row + 1` on the south; columns work
            // the same way from west to east. The block must therefore come from this grid.
            return zLines_[block.row];
        case Side::South:
            return zLines_[block.row + 1];
        case Side::West:
            return xLines_[block.column];
        case Side::East:
            return xLines_[block.column + 1];
    }
    // Reached only if side holds none of the four values.
    return zLines_[block.row];
}

void StreetGrid::AddStreets(CityLayout& city) const {
    const Rect bounds = CityLayout::Bounds();
    const GridLine& west = xLines_.front();
    const GridLine& east = xLines_.back();
    const GridLine& north = zLines_.front();
    const GridLine& south = zLines_.back();

    auto roadFor = [&](const GridLine& line, bool alongX) {
        Road road;
        road.id = line.roadId;
        road.name = (line.avenue ? "Jalan Raya " : "Jalan ") + line.name;
        road.runsAlongX = alongX;
        road.avenue = line.avenue;
        road.centre = line.centre;
        // Start is the lower coordinate and end the higher, so roads run west to east or south to
        // north. Both reach the outer carriageway edge of the ring road.
        road.start = alongX ? west.centre - west.HalfCarriageway() : south.centre - south.HalfCarriageway();
        road.end = alongX ? east.centre + east.HalfCarriageway() : north.centre + north.HalfCarriageway();
        road.carriagewayWidth = 2 * line.HalfCarriageway();
        road.pavementWidth = line.Pavement();
        road.lanesPerDirection = line.avenue ? 2 : 1;
        return road;
    };
    for (const auto& line : xLines_) city.roads.push_back(roadFor(line, false));
    for (const auto& line : zLines_) city.roads.push_back(roadFor(line, true));

    // East-west carriageways run through their crossings, cut at a crossing before they grow too long.
    for (const auto& line : zLines_) {
        const float eastEdge = east.centre + east.HalfCarriageway();
        std::vector<float> cuts{west.centre - west.HalfCarriageway()};
        for (std::size_t i = 1; i + 1 < xLines_.size(); ++i) {
            // Looks one crossing ahead: the cut is made at this crossing if reaching the next one
            // would make the piece too long. With a start at 25.5 and crossings at 150, 270 and
            // 390, the piece may reach 270, but 390 would make it 364.5 long, so it ends at 270.
            const float next = i + 2 < xLines_.size() ? xLines_[i + 1].centre : eastEdge;
            if (next - cuts.back() > kMaxPieceLength) cuts.push_back(xLines_[i].centre);
        }
        cuts.push_back(eastEdge);
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            // The side given here has no bearing on street furniture, which looks only at pavement
            // pieces.
            RoadPiece piece{SurfaceKind::Carriageway,
                            {cuts[k], line.centre - line.HalfCarriageway(), cuts[k + 1],
                             line.centre + line.HalfCarriageway()},
                            kCarriagewayTop,
                            line.roadId,
                            Side::North};
            city.roadPieces.push_back(piece);
        }
    }
    // North-south carriageways stop at the east-west ones.
    for (const auto& line : xLines_) {
        for (std::size_t r = 0; r + 1 < zLines_.size(); ++r) {
            // Each piece spans just the gap between two east-west carriageways. Running it through
            // the crossing would lay two surfaces at the same height on top of each other.
            RoadPiece piece{
                SurfaceKind::Carriageway,
                {line.centre - line.HalfCarriageway(),
                 zLines_[r + 1].centre + zLines_[r + 1].HalfCarriageway(),
                 line.centre + line.HalfCarriageway(), zLines_[r].centre - zLines_[r].HalfCarriageway()},
                kCarriagewayTop,
                line.roadId,
                Side::North};
            city.roadPieces.push_back(piece);
        }
    }

    for (std::size_t r = 0; r < zLines_.size(); ++r) {
        for (std::size_t c = 0; c < xLines_.size(); ++c) {
            const GridLine& x = xLines_[c];
            const GridLine& z = zLines_[r];
            Crossing crossing;
            crossing.id = static_cast<int>(city.crossings.size());
            crossing.centre = {x.centre, z.centre};
            crossing.box = {x.centre - x.HalfCarriageway(), z.centre - z.HalfCarriageway(),
                            x.centre + x.HalfCarriageway(), z.centre + z.HalfCarriageway()};
            crossing.roadAlongX = z.roadId;
            crossing.roadAlongZ = x.roadId;
            // Crossings on the ring road lack the arm that would lead out of the city, so its
            // corners have two arms and its other crossings three.
            crossing.arms[static_cast<int>(Side::North)] = r > 0;
            crossing.arms[static_cast<int>(Side::South)] = r + 1 < zLines_.size();
            crossing.arms[static_cast<int>(Side::West)] = c > 0;
            crossing.arms[static_cast<int>(Side::East)] = c + 1 < xLines_.size();
            city.crossings.push_back(crossing);
        }
    }

    for (std::size_t r = 0; r + 1 < zLines_.size(); ++r) {
        for (std::size_t c = 0; c + 1 < xLines_.size(); ++c) {
            const GridLine& w = xLines_[c];
            const GridLine& e = xLines_[c + 1];
            const GridLine& n = zLines_[r];
            const GridLine& s = zLines_[r + 1];
            Block block;
            block.id = static_cast<int>(city.blocks.size());
            block.column = static_cast<int>(c);
            block.row = static_cast<int>(r);
            // The outer rectangle ends at the carriageway edges and the inner one behind the
            // pavements. Each side uses the pavement width of its own road, so a block 100 wide
            // with an avenue on the west and an ordinary road on the east keeps 100 - 3 - 2.5 =
            // 94.5 inside.
            block.outer = {w.centre + w.HalfCarriageway(), s.centre + s.HalfCarriageway(),
                           e.centre - e.HalfCarriageway(), n.centre - n.HalfCarriageway()};
            block.inner = {block.outer.minX + w.Pavement(), block.outer.minZ + s.Pavement(),
                           block.outer.maxX - e.Pavement(), block.outer.maxZ - n.Pavement()};
            city.blocks.push_back(block);
        }
    }

    constexpr int kTileColumns = 6, kTileRows = 5;
    for (int r = 0; r < kTileRows; ++r) {
        for (int c = 0; c < kTileColumns; ++c) {
            // Neighbouring tiles compute their shared edge with the same expression, so no seam
            // opens between them.
            Rect tile{bounds.minX + bounds.Width() * c / kTileColumns,
                      bounds.minZ + bounds.Depth() * r / kTileRows,
                      bounds.minX + bounds.Width() * (c + 1) / kTileColumns,
                      bounds.minZ + bounds.Depth() * (r + 1) / kTileRows};
            city.groundTiles.push_back({tile, 0.f});
        }
    }

    // The strip of ground between the outer pavements and the city's edge.
    const float ringW = west.centre - west.HalfCorridor(), ringE = east.centre + east.HalfCorridor();
    const float ringN = north.centre + north.HalfCorridor(), ringS = south.centre - south.HalfCorridor();
    // The north and south strips take the full width, corners included, and the west and east ones
    // fit between them, so none overlap.
    city.openGround.push_back({GroundKind::Verge, {bounds.minX, ringN, bounds.maxX, bounds.maxZ}, 0.f, -1});
    city.openGround.push_back({GroundKind::Verge, {bounds.minX, bounds.minZ, bounds.maxX, ringS}, 0.f, -1});
    city.openGround.push_back({GroundKind::Verge, {bounds.minX, ringS, ringW, ringN}, 0.f, -1});
    city.openGround.push_back({GroundKind::Verge, {ringE, ringS, bounds.maxX, ringN}, 0.f, -1});
}

void StreetGrid::AddPavements(CityLayout& city, const std::vector<Driveway>& driveways) const {
    for (const auto& block : city.blocks) {
        auto cutsOn = [&](Side side) {
            std::vector<Driveway> cuts;
            for (const auto& d : driveways)
                if (d.blockId == block.id && d.side == side) cuts.push_back(d);
            return cuts;
        };
        const Rect& o = block.outer;
        const Rect& i = block.inner;
        // The north and south strips run the full outer width and own the corners; the west and
        // east strips cover only the inner depth, so no corner is paved twice. Blocks are far
        // shorter than the piece limit, so these strips need no splitting.
        AddPavementStrip(city,
                         {SurfaceKind::Pavement,
                          {o.minX, i.maxZ, o.maxX, o.maxZ},
                          kPavementTop,
                          LineFacing(block, Side::North).roadId,
                          Side::North},
                         true, cutsOn(Side::North));
        AddPavementStrip(city,
                         {SurfaceKind::Pavement,
                          {o.minX, o.minZ, o.maxX, i.minZ},
                          kPavementTop,
                          LineFacing(block, Side::South).roadId,
                          Side::South},
                         true, cutsOn(Side::South));
        AddPavementStrip(city,
                         {SurfaceKind::Pavement,
                          {o.minX, i.minZ, i.minX, i.maxZ},
                          kPavementTop,
                          LineFacing(block, Side::West).roadId,
                          Side::West},
                         false, cutsOn(Side::West));
        AddPavementStrip(city,
                         {SurfaceKind::Pavement,
                          {i.maxX, i.minZ, o.maxX, i.maxZ},
                          kPavementTop,
                          LineFacing(block, Side::East).roadId,
                          Side::East},
                         false, cutsOn(Side::East));
    }

    // Outside the ring road: the kerb faces inward.
    const GridLine& west = xLines_.front();
    const GridLine& east = xLines_.back();
    const GridLine& north = zLines_.front();
    const GridLine& south = zLines_.back();
    const float w0 = west.centre - west.HalfCorridor(), w1 = west.centre - west.HalfCarriageway();
    const float e0 = east.centre + east.HalfCarriageway(), e1 = east.centre + east.HalfCorridor();
    const float n0 = north.centre + north.HalfCarriageway(), n1 = north.centre + north.HalfCorridor();
    const float s0 = south.centre - south.HalfCorridor(), s1 = south.centre - south.HalfCarriageway();
    // These strips are as long as the city, so they go through AddSplit, and no driveways are cut
    // into them. As with the blocks, the north and south strips own the corners.
    AddSplit(city, {SurfaceKind::Pavement, {w0, n0, e1, n1}, kPavementTop, north.roadId, Side::South}, true);
    AddSplit(city, {SurfaceKind::Pavement, {w0, s0, e1, s1}, kPavementTop, south.roadId, Side::North}, true);
    AddSplit(city, {SurfaceKind::Pavement, {w0, s1, w1, n0}, kPavementTop, west.roadId, Side::East}, false);
    AddSplit(city, {SurfaceKind::Pavement, {e0, s1, e1, n0}, kPavementTop, east.roadId, Side::West}, false);
}

}  // namespace narik::city
