#include "bot/LaneRouter.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace narik {

namespace {

// Left turns hug the inside corner; right turns swing wide across the crossing, as the cars do.
constexpr float kLeftTurnRadius = 5.f;
constexpr float kRightTurnRadius = 7.f;
constexpr int kArcSteps = 4;  // chords per quarter turn
// Metres a route is charged for what costs a rider more than its length: turning round on the
// road, turning across the oncoming lane, turning at all, and stopping on the far side of the road.
constexpr float kTurnRoundMetres = 40.f;
constexpr float kRightTurnMetres = 12.f;
constexpr float kLeftTurnMetres = 5.f;
constexpr float kFarSideMetres = 60.f;
// The way ahead past a spot it was stuck at: dearer than most ways round a block or two.
constexpr float kShutMetres = 600.f;
constexpr float kShutNear = 15.f;  // metres from the start within which such a spot shuts the way ahead
// Turning round inside a lit crossing takes the rider through the other arms' lights: worth
// going round the block instead.
constexpr float kTurnRoundInLitCrossingMetres = 600.f;
// A lit crossing holds each way at red for three phases of four: most of half a minute on average.
constexpr float kLitCrossingMetres = 150.f;
// A rider on the road or its pavements is on that road; an end this far off it is reached from it.
constexpr float kStartReach = 3.f;
constexpr float kEndReach = 60.f;
constexpr float kAheadMetres = 3.f;        // the first lane point, ahead of the start
constexpr float kKerbApproach = 10.f;      // metres over which it edges from its lane to the kerb
constexpr float kKerbClearance = 1.2f;     // metres kept from the kerb when stopping beside it
constexpr float kNearCentre = 0.5f;        // an end this close to the centre line is on neither side
constexpr float kNoOvertakeBefore = 15.f;  // metres before a crossing no one pulls out to overtake
// A street's one lane each way leaves a motorcycle room beside a car: it passes along the centre
// line with its middle this far inside its own half.
constexpr float kFilterInside = 0.6f;

Vec2 LeftOf(Vec2 d) { return {-d.y, d.x}; }
int Sign(float v) { return v < 0.f ? -1 : 1; }

// The four ways along the axes, numbered as the sides: north (+z), east (+x), south, west.
int Heading(Vec2 d) {
    if (d.y > 0.5f) return 0;
    if (d.x > 0.5f) return 1;
    if (d.y < -0.5f) return 2;
    return 3;
}

}  // namespace

LaneRouter::LaneRouter(const city::CityLayout& city) : roads_(city.roads), crossings_(city.crossings) {
    onRoad_.resize(roads_.size());
    for (std::size_t c = 0; c < crossings_.size(); ++c) {
        const city::Crossing& crossing = crossings_[c];
        for (int road : {crossing.roadAlongX, crossing.roadAlongZ})
            if (road >= 0 && static_cast<std::size_t>(road) < roads_.size())
                onRoad_[static_cast<std::size_t>(road)].push_back(static_cast<int>(c));
    }
    for (std::size_t r = 0; r < roads_.size(); ++r)
        std::sort(onRoad_[r].begin(), onRoad_[r].end(), [&](int a, int b) {
            return AlongOf(static_cast<int>(r), a) < AlongOf(static_cast<int>(r), b);
        });
    if (!city.roadPieces.empty()) groundY_ = city.roadPieces.front().top;
}

float LaneRouter::AlongOf(int road, int crossing) const {
    const Vec2 c = crossings_[static_cast<std::size_t>(crossing)].centre;
    return roads_[static_cast<std::size_t>(road)].runsAlongX ? c.x : c.y;
}

float LaneRouter::LaneOffset(int road) const {
    // The lane next to the centre line: the kerb lane of an avenue is left to those turning off.
    return roads_[static_cast<std::size_t>(road)].LaneWidth() * 0.5f;
}

Vec2 LaneRouter::LanePoint(int road, int direction, float along, float offset) const {
    const city::Road& r = roads_[static_cast<std::size_t>(road)];
    const Vec2 axis = r.runsAlongX ? Vec2{1.f, 0.f} : Vec2{0.f, 1.f};
    const Vec2 centre = r.runsAlongX ? Vec2{along, r.centre} : Vec2{r.centre, along};
    return centre + LeftOf(axis * static_cast<float>(direction)) * offset;
}

bool LaneRouter::Locate(Vec3 at, Vec3 heading, float reach, Place& place) const {
    float best = 1e30f;
    for (std::size_t r = 0; r < roads_.size(); ++r) {
        const city::Road& road = roads_[r];
        const float along = road.runsAlongX ? at.x : at.z;
        const float across = (road.runsAlongX ? at.z : at.x) - road.centre;
        if (along < road.start || along > road.end) continue;
        const float off = std::fabs(across) - road.carriagewayWidth * 0.5f;
        if (off > reach) continue;
        // In a crossing both roads hold the point: the one it is riding along wins.
        const float alongHeading = std::fabs(road.runsAlongX ? heading.x : heading.z);
        const float score = std::max(0.f, off) - alongHeading * 0.5f;
        if (score < best) {
            best = score;
            place = {static_cast<int>(r), along, across};
        }
    }
    return place.road >= 0;
}

bool LaneRouter::Plan(Vec3 from, Vec3 heading, Vec3 to, std::vector<Vec3>& corners, const Vec3* shut) const {
    corners.clear();
    Place start, end;
    if (empty() || !Locate(from, heading, kStartReach, start) || !Locate(to, Vec3{}, kEndReach, end))
        return false;
    const city::Road& road = roads_[static_cast<std::size_t>(start.road)];
    const int startDirection = Sign(road.runsAlongX ? heading.x : heading.z);
    const bool shutAhead = shut && (Vec2{shut->x, shut->z} - Vec2{from.x, from.z}).Length() < kShutNear;
    bool inLitCrossing = false;
    for (const city::Crossing& crossing : crossings_)
        inLitCrossing |= crossing.hasLights && crossing.box.Contains(Vec2{from.x, from.z});
    const Route route = Search(start, startDirection, shutAhead ? kShutMetres : 0.f,
                               inLitCrossing ? kTurnRoundInLitCrossingMetres : kTurnRoundMetres, end);
    if (route.legs.empty()) return false;
    Emit(route, from, end, corners);
    return corners.size() >= 2;
}

LaneRouter::Route LaneRouter::Search(const Place& start, int startDirection, float aheadCost,
                                     float turnRoundCost, const Place& end) const {
    const city::Road& endRoad = roads_[static_cast<std::size_t>(end.road)];
    // The way along the end's road that leaves the end on the left; either when it is on neither side.
    const int endSide = endRoad.runsAlongX ? Sign(end.across) : -Sign(end.across);
    const bool eitherSide = std::fabs(end.across) < kNearCentre;
    auto endCost = [&](int direction) { return eitherSide || direction == endSide ? 0.f : kFarSideMetres; };
    auto startCost = [&](int direction) { return direction == startDirection ? aheadCost : turnRoundCost; };
    auto axisOf = [&](int road, int direction) {
        const Vec2 axis = roads_[static_cast<std::size_t>(road)].runsAlongX ? Vec2{1.f, 0.f} : Vec2{0.f, 1.f};
        return axis * static_cast<float>(direction);
    };

    // Nodes: a crossing reached heading one of the four ways.
    const std::size_t nodes = crossings_.size() * 4;
    std::vector<float> cost(nodes, 1e30f);
    std::vector<int> previous(nodes, -1);  // -1: straight from the start
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    auto reach = [&](int crossing, Vec2 way, float c, int from) {
        const int node = crossing * 4 + Heading(way);
        if (c >= cost[static_cast<std::size_t>(node)]) return;
        cost[static_cast<std::size_t>(node)] = c;
        previous[static_cast<std::size_t>(node)] = from;
        open.push({c, node});
    };
    // From the start to the next crossing either way along its road.
    const std::vector<int>& startCrossings = CrossingsOn(start.road);
    for (int direction : {1, -1}) {
        int next = -1;
        for (int c : startCrossings) {
            const float a = AlongOf(start.road, c);
            if (direction > 0 ? a > start.along : a < start.along) {
                if (next < 0 ||
                    (direction > 0 ? a < AlongOf(start.road, next) : a > AlongOf(start.road, next)))
                    next = c;
            }
        }
        if (next >= 0)
            reach(next, axisOf(start.road, direction),
                  std::fabs(AlongOf(start.road, next) - start.along) + startCost(direction), -1);
    }

    float best = 1e30f;
    int bestNode = -2;  // -1: the end straight along the start's road
    int bestDirection = 0;
    if (start.road == end.road) {
        const int direction = Sign(end.along - start.along);
        best = std::fabs(end.along - start.along) + startCost(direction) + endCost(direction);
        bestNode = -1;
        bestDirection = direction;
    }
    while (!open.empty()) {
        const auto [c, node] = open.top();
        open.pop();
        if (c > cost[static_cast<std::size_t>(node)] || c >= best) continue;
        const int crossing = node / 4;
        const Vec2 in = city::Outward(static_cast<city::Side>(node % 4));
        const city::Crossing& here = crossings_[static_cast<std::size_t>(crossing)];
        for (int road : {here.roadAlongX, here.roadAlongZ}) {
            const std::vector<int>& along = CrossingsOn(road);
            const auto at = std::find(along.begin(), along.end(), crossing);
            if (at == along.end()) continue;
            for (int direction : {1, -1}) {
                const Vec2 out = axisOf(road, direction);
                if (out.x == -in.x && out.y == -in.y) continue;  // no turning round in a crossing
                if (!here.arms[static_cast<std::size_t>(Heading(out))]) continue;
                const bool straight = out.x == in.x && out.y == in.y;
                const bool left = !straight && LeftOf(in).x == out.x && LeftOf(in).y == out.y;
                const float turn = (straight ? 0.f
                                    : left   ? kLeftTurnMetres
                                             : kRightTurnMetres) +
                                   (here.hasLights ? kLitCrossingMetres : 0.f);
                // Off to the end, when it lies ahead along this road before the next crossing.
                if (road == end.road) {
                    const float to = (end.along - AlongOf(road, crossing)) * static_cast<float>(direction);
                    const auto nextAt = direction > 0 ? at + 1 : at;
                    const bool beforeNext =
                        direction > 0 ? nextAt == along.end() || AlongOf(road, *nextAt) >= end.along
                                      : at == along.begin() || AlongOf(road, *(at - 1)) <= end.along;
                    if (to >= 0.f && beforeNext) {
                        const float total = c + turn + to + endCost(direction);
                        if (total < best) best = total, bestNode = node, bestDirection = direction;
                    }
                }
                const auto next = direction > 0 ? at + 1 : (at == along.begin() ? along.end() : at - 1);
                if (next == along.end()) continue;
                reach(*next, out, c + turn + std::fabs(AlongOf(road, *next) - AlongOf(road, crossing)), node);
            }
        }
    }
    if (bestNode < -1) return {};

    // Back from the end: the crossings passed, the legs between them.
    std::vector<int> path;
    for (int node = bestNode; node >= 0; node = previous[static_cast<std::size_t>(node)])
        path.push_back(node);
    std::reverse(path.begin(), path.end());
    Route route;
    int lastCrossing = -1;
    for (int node : path) {
        const int crossing = node / 4;
        const Vec2 way = city::Outward(static_cast<city::Side>(node % 4));
        const city::Crossing& here = crossings_[static_cast<std::size_t>(crossing)];
        // The road into this crossing is the one running the way it was reached.
        const int road = std::fabs(way.x) > 0.5f ? here.roadAlongX : here.roadAlongZ;
        const int direction = Sign(std::fabs(way.x) > 0.5f ? way.x : way.y);
        const float from = lastCrossing < 0 ? start.along : AlongOf(road, lastCrossing);
        route.legs.push_back({road, direction, from, AlongOf(road, crossing)});
        route.crossings.push_back(crossing);
        lastCrossing = crossing;
    }
    const float endFrom = lastCrossing < 0 ? start.along : AlongOf(end.road, lastCrossing);
    route.legs.push_back({end.road, bestDirection, endFrom, end.along});
    return route;
}

void LaneRouter::Emit(const Route& route, Vec3 from, const Place& end, std::vector<Vec3>& corners) const {
    const float y = from.y;
    auto put = [&](Vec2 p) { corners.push_back({p.x, y, p.y}); };
    auto axisOf = [&](const Leg& leg) {
        const Vec2 axis =
            roads_[static_cast<std::size_t>(leg.road)].runsAlongX ? Vec2{1.f, 0.f} : Vec2{0.f, 1.f};
        return axis * static_cast<float>(leg.direction);
    };
    corners.push_back(from);
    // Straight on through a crossing is one leg.
    std::vector<Leg> roadLegs{route.legs.front()};
    std::vector<int> crossingAfter;
    for (std::size_t i = 1; i < route.legs.size(); ++i) {
        const Leg& leg = route.legs[i];
        if (roadLegs.back().road == leg.road && roadLegs.back().direction == leg.direction) {
            roadLegs.back().to = leg.to;
            continue;
        }
        crossingAfter.push_back(route.crossings[i - 1]);
        roadLegs.push_back(leg);
    }
    const Leg& first = roadLegs.front();
    const float firstAhead = first.from + kAheadMetres * static_cast<float>(first.direction);
    const bool roomAhead = (first.to - firstAhead) * static_cast<float>(first.direction) > 0.f;
    if (roomAhead) put(LanePoint(first.road, first.direction, firstAhead, LaneOffset(first.road)));
    for (std::size_t i = 0; i + 1 < roadLegs.size(); ++i) {
        const Leg& in = roadLegs[i];
        const Leg& out = roadLegs[i + 1];
        const Vec2 dIn = axisOf(in), dOut = axisOf(out);
        const Vec2 centre = crossings_[static_cast<std::size_t>(crossingAfter[i])].centre;
        const Vec2 corner = centre + LeftOf(dIn) * LaneOffset(in.road) + LeftOf(dOut) * LaneOffset(out.road);
        const bool left = LeftOf(dIn).x == dOut.x && LeftOf(dIn).y == dOut.y;
        const float r = left ? kLeftTurnRadius : kRightTurnRadius;
        const Vec2 turnStart = corner - dIn * r;
        const Vec2 arcCentre = turnStart + dOut * r;
        for (int k = 0; k <= kArcSteps; ++k) {
            const float theta = static_cast<float>(k) / kArcSteps * math::kPi * 0.5f;
            put(arcCentre - dOut * (r * std::cos(theta)) + dIn * (r * std::sin(theta)));
        }
    }
    // Along the last road to the end, edging over to the kerb on its side to stop there.
    const Leg& last = roadLegs.back();
    const city::Road& road = roads_[static_cast<std::size_t>(last.road)];
    const float side = static_cast<float>(Sign(end.across)) * (road.runsAlongX ? 1.f : -1.f);
    const bool endOnLeft = side == static_cast<float>(last.direction) || std::fabs(end.across) < kNearCentre;
    const float kerb = endOnLeft ? road.carriagewayWidth * 0.5f - kKerbClearance : LaneOffset(last.road);
    const float edgeFrom = last.to - kKerbApproach * static_cast<float>(last.direction);
    const Vec2 lastPut{corners.back().x, corners.back().z};
    const Vec2 edge = LanePoint(last.road, last.direction, edgeFrom, LaneOffset(last.road));
    const Vec2 axis = axisOf(last);
    if (Vec2::Dot(edge - lastPut, axis) > 1.f) put(edge);
    put(LanePoint(last.road, last.direction, last.to, kerb));
}

LaneRouter::CrossingAhead LaneRouter::NextCrossing(Vec3 at, Vec3 heading) const {
    CrossingAhead next;
    Place place;
    if (empty() || !Locate(at, heading, 0.f, place)) return next;
    const city::Road& road = roads_[static_cast<std::size_t>(place.road)];
    const float moving = road.runsAlongX ? heading.x : heading.z;
    const int direction = Sign(moving);
    for (int c : CrossingsOn(place.road)) {
        const city::Crossing& crossing = crossings_[static_cast<std::size_t>(c)];
        const float half = (road.runsAlongX ? crossing.box.Width() : crossing.box.Depth()) * 0.5f;
        const float ahead = (AlongOf(place.road, c) - place.along) * static_cast<float>(direction);
        if (ahead < -half) continue;
        if (const float metres = std::max(0.f, ahead - half); metres < next.metres)
            next = {c, crossing.centre, crossing.hasLights, metres};
    }
    return next;
}

float LaneRouter::OvertakeShift(Vec3 at, Vec3 heading) const {
    Place place;
    if (empty() || !Locate(at, heading, 0.f, place)) return 0.f;
    const city::Road& road = roads_[static_cast<std::size_t>(place.road)];
    const float moving = road.runsAlongX ? heading.x : heading.z;
    if (std::fabs(moving) < 0.7f) return 0.f;  // not along this road
    const int direction = Sign(moving);
    for (int c : CrossingsOn(place.road)) {
        const city::Crossing& crossing = crossings_[static_cast<std::size_t>(c)];
        const float half = (road.runsAlongX ? crossing.box.Width() : crossing.box.Depth()) * 0.5f;
        const float ahead = (AlongOf(place.road, c) - place.along) * static_cast<float>(direction);
        if (ahead > -half && ahead < half + kNoOvertakeBefore) return 0.f;
    }
    return road.lanesPerDirection > 1 ? -road.LaneWidth() : LaneOffset(place.road) - kFilterInside;
}

bool LaneRouter::OnWrongSide(Vec3 at, Vec3 velocity) const {
    const Vec2 p{at.x, at.z};
    for (const city::Crossing& crossing : crossings_)
        if (crossing.box.Contains(p)) return false;
    for (const city::Road& road : roads_) {
        const float along = road.runsAlongX ? at.x : at.z;
        const float across = (road.runsAlongX ? at.z : at.x) - road.centre;
        if (along < road.start || along > road.end || std::fabs(across) > road.carriagewayWidth * 0.5f)
            continue;
        const float moving = road.runsAlongX ? velocity.x : velocity.z;
        if (std::fabs(moving) < 0.5f) return false;  // across the road, or standing
        // The left of the way it goes: +z going east on an east-west road, -x going north on the other.
        const float leftward = (road.runsAlongX ? across : -across) * static_cast<float>(Sign(moving));
        return leftward < 0.f;
    }
    return false;
}

}  // namespace narik
