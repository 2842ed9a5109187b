/*
 * Lays out lane loops along the city's grid lines and puts traffic lights at its four-armed
 * crossings. PlanLoops picks rectangles of grid lines, AddLoop turns a rectangle into a closed
 * ring of points with headings, and AddLights chooses crossings before AddLightsAt builds their
 * posts, detection boxes and stop lines. Loops and lights draw from one random generator in turn,
 * so adding, dropping or moving a draw changes what is drawn after it. The city's roads and
 * crossings must be filled in before Run, which appends to the same layout.
 */
#include "scenes/city/TrafficPlanner.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace narik::city {
namespace {

constexpr float kLaneTop = 0.02f;
constexpr float kMaxStep = 15.f;
// Left turns hug the inside corner (cars keep left); right turns swing wide across the crossing.
constexpr float kLeftTurnRadius = 5.f;
constexpr float kRightTurnRadius = 7.f;
constexpr float kCos45 = 0.70710678f;
constexpr int kRandomLoops = 7;
constexpr int kExtraLitCrossings = 4;

// To the left of travel along d (X east, Z north).
Vec2 LeftOf(Vec2 d) { return {-d.y, d.x}; }

// Degrees clockwise from north. Expects an exact axis direction; whatever matches none of the
// first three tests counts as west.
float YawAlong(Vec2 axisDirection) {
    if (axisDirection.y > 0.5f) return 0.f;
    if (axisDirection.x > 0.5f) return 90.f;
    if (axisDirection.y < -0.5f) return 180.f;
    return 270.f;
}

// Brings a heading into the range from 0 up to, but not including, 360: a left turn from north
// gives -45, which becomes 315.
float Wrap(float yaw) {
    while (yaw >= 360.f) yaw -= 360.f;
    while (yaw < 0.f) yaw += 360.f;
    return yaw;
}

// Exact axis direction from a to b on a grid side.
Vec2 AxisDirection(Vec2 a, Vec2 b) {
    // Snapping to exact 1, -1 and 0 lets AddLoop tell left turns from right ones with ==. Two
    // equal points come out as west.
    Vec2 d = b - a;
    if (std::abs(d.x) >= std::abs(d.y)) return {d.x > 0 ? 1.f : -1.f, 0.f};
    return {0.f, d.y > 0 ? 1.f : -1.f};
}

}  // namespace

void TrafficPlanner::Run() {
    for (const auto& plan : PlanLoops()) AddLoop(plan);
    AddLights();
}

std::vector<TrafficPlanner::LoopPlan> TrafficPlanner::PlanLoops() {
    const int lastX = static_cast<int>(grid_.xLines().size()) - 1;
    const int lastZ = static_cast<int>(grid_.zLines().size()) - 1;
    std::vector<LoopPlan> plans;
    auto add = [&](LoopPlan plan) {
        // Rectangles without width or height are dropped here, so callers need not check for them.
        // Duplicates must match in direction and lane too: the two rim loops differ in direction
        // alone and both stay.
        if (plan.east - plan.west < 1 || plan.south - plan.north < 1) return;
        if (std::find(plans.begin(), plans.end(), plan) == plans.end()) plans.push_back(plan);
    };
    add({0, lastX, 0, lastZ, true, 0});
    add({0, lastX, 0, lastZ, false, 0});

    // Every avenue carries at least one loop.
    std::vector<int> avenuesX, avenuesZ;
    for (int i = 0; i <= lastX; ++i)
        if (grid_.xLines()[i].avenue) avenuesX.push_back(i);
    for (int j = 0; j <= lastZ; ++j)
        if (grid_.zLines()[j].avenue) avenuesZ.push_back(j);
    if (avenuesX.size() >= 2)
        add({avenuesX.front(), avenuesX.back(), 0, lastZ, rng_.Value() < 0.5f, rng_.Range(0, 2)});
    for (int i : avenuesX) {
        bool eastward = rng_.Value() < 0.5f;
        // For an avenue on the rim this can be an empty rectangle, such as 0 to 0, which add
        // drops. The avenue still has traffic, since the two loops round the whole grid run along
        // it.
        add({eastward ? i : 0, eastward ? lastX : i, 0, lastZ, rng_.Value() < 0.5f, rng_.Range(0, 2)});
    }
    for (int j : avenuesZ) {
        bool southward = rng_.Value() < 0.5f;
        add({0, lastX, southward ? j : 0, southward ? lastZ : j, rng_.Value() < 0.5f, rng_.Range(0, 2)});
    }

    for (int k = 0; k < kRandomLoops; ++k) {
        int west = rng_.Range(0, lastX - 1);
        // The far line is cut off at the grid's edge, so a loop near the rim may turn out smaller
        // than drawn.
        int east = std::min(west + rng_.Range(2, 6), lastX);
        int north = rng_.Range(0, lastZ - 1);
        int south = std::min(north + rng_.Range(2, 5), lastZ);
        add({west, east, north, south, rng_.Value() < 0.5f, rng_.Range(0, 2)});
    }
    // Traffic in every street: a block with a side that no loop drives yet gets a loop of its own.
    for (int j = 0; j < lastZ; ++j)
        for (int i = 0; i < lastX; ++i) {
            // Drawn before the test, so the number of draws does not depend on which blocks are
            // already covered. The braces evaluate left to right, which fixes the order of the two
            // draws.
            const LoopPlan block{i, i + 1, j, j + 1, rng_.Value() < 0.5f, rng_.Range(0, 2)};
            if (!AllSidesDriven(plans, block)) add(block);
        }
    return plans;
}

// The far end is excluded because a stretch is named by its first line: a loop from west 1 to east
// 3 drives the stretches from 1 and from 2. The loop's direction does not matter.
bool TrafficPlanner::Drives(const LoopPlan& loop, bool alongX, int line, int from) {
    // alongX: the stretch of z line `line` from x line `from` to from + 1; else the stretch of x
    // line `line` from z line `from` to from + 1.
    if (alongX) return (line == loop.north || line == loop.south) && from >= loop.west && from < loop.east;
    return (line == loop.west || line == loop.east) && from >= loop.north && from < loop.south;
}

bool TrafficPlanner::AllSidesDriven(const std::vector<LoopPlan>& plans, const LoopPlan& block) {
    // One stretch per side is enough because a block spans a single cell each way; a larger
    // rectangle would be tested at its first stretches alone.
    auto driven = [&](bool alongX, int line, int from) {
        return std::any_of(plans.begin(), plans.end(),
                           [&](const LoopPlan& p) { return Drives(p, alongX, line, from); });
    };
    return driven(true, block.north, block.west) && driven(true, block.south, block.west) &&
           driven(false, block.west, block.north) && driven(false, block.east, block.north);
}

void TrafficPlanner::AddLoop(const LoopPlan& plan) {
    const GridLine& w = grid_.xLines()[plan.west];
    const GridLine& e = grid_.xLines()[plan.east];
    const GridLine& n = grid_.zLines()[plan.north];
    const GridLine& s = grid_.zLines()[plan.south];
    // Corners and the line each side runs on, counter-clockwise seen from above (east along the south
    // side first); clockwise reverses the ring.
    std::vector<Vec2> corners{
        {w.centre, s.centre}, {e.centre, s.centre}, {e.centre, n.centre}, {w.centre, n.centre}};
    std::vector<const GridLine*> sides{&s, &e, &n, &w};  // side k runs from corner k to corner k + 1
    // The sides must be reordered together with the corners, so that side k still starts at corner
    // k.
    if (!plan.counterClockwise) {
        corners = {corners[0], corners[3], corners[2], corners[1]};
        sides = {&w, &n, &e, &s};
    }
    const int count = static_cast<int>(corners.size());
    // Distance from the line's centre to the middle of the lane. With a half carriageway of 8, an
    // avenue's lanes lie at 2 and 6. A plan for lane 1 falls back to lane 0 on sides that are
    // plain streets.
    auto offsetOf = [&](const GridLine& line) {
        const int lanes = line.avenue ? 2 : 1;
        const float laneWidth = line.HalfCarriageway() / static_cast<float>(lanes);
        return laneWidth * (static_cast<float>(std::min(plan.lane, lanes - 1)) + 0.5f);
    };
    std::vector<Vec2> direction(count);
    for (int k = 0; k < count; ++k) direction[k] = AxisDirection(corners[k], corners[(k + 1) % count]);

    LaneLoop loop;
    loop.id = static_cast<int>(city_.laneLoops.size());
    loop.name = "Jalur " + std::to_string(loop.id + 1);
    auto emit = [&](Vec2 p, float yaw) { loop.points.push_back({{p.x, kLaneTop, p.y}, Wrap(yaw)}); };

    // Worked out for the whole ring first, because a straight run needs the start of the next
    // turn.
    std::vector<Vec2> turnStart(count), turnEnd(count);
    for (int k = 0; k < count; ++k) {
        const int in = (k + count - 1) % count;
        const Vec2 dIn = direction[in], dOut = direction[k];
        // Where the two lane centres meet. Moving left of travel puts counter-clockwise loops
        // inside the rectangle of lines and clockwise ones outside it.
        const Vec2 corner =
            corners[k] + LeftOf(dIn) * offsetOf(*sides[in]) + LeftOf(dOut) * offsetOf(*sides[k]);
        const bool leftTurn = LeftOf(dIn) == dOut;
        const float r = leftTurn ? kLeftTurnRadius : kRightTurnRadius;
        turnStart[k] = corner - dIn * r;
        turnEnd[k] = corner + dOut * r;
    }
    for (int k = 0; k < count; ++k) {
        const int in = (k + count - 1) % count;
        const Vec2 dIn = direction[in], dOut = direction[k];
        const bool leftTurn = LeftOf(dIn) == dOut;
        const float r = leftTurn ? kLeftTurnRadius : kRightTurnRadius;
        // Centre of the quarter circle. For a turn from east to north at corner (0, 0) with r = 5,
        // the start is (-5, 0), the centre (-5, 5), the middle point about (-1.46, 1.46) and the
        // end (0, 5).
        const Vec2 centre = turnStart[k] + dOut * r;
        const float yawIn = YawAlong(dIn);
        const float turn = leftTurn ? -1.f : 1.f;
        emit(turnStart[k], yawIn);
        emit(centre - dOut * (r * kCos45) + dIn * (r * kCos45), yawIn + turn * 45.f);
        emit(turnEnd[k], yawIn + turn * 90.f);
        // The straight run to the next turn.
        const Vec2 from = turnEnd[k], to = turnStart[(k + 1) % count];
        const float length = (to - from).Length();
        // Splits the run evenly so that no step exceeds kMaxStep: 40 gives 3 steps, with points at
        // about 13.3 and 26.7. Both ends belong to the turns and are not emitted again; the last
        // run leads back to the first point.
        const int steps = std::max(1, static_cast<int>(std::ceil(length / kMaxStep)));
        for (int j = 1; j < steps; ++j)
            emit(from + dOut * (length * static_cast<float>(j) / static_cast<float>(steps)), YawAlong(dOut));
    }
    city_.laneLoops.push_back(std::move(loop));
}

void TrafficPlanner::AddLights() {
    std::vector<int> streetCrossings;
    for (auto& crossing : city_.crossings) {
        if (crossing.ArmCount() < 4) continue;
        bool avenue = city_.roads[crossing.roadAlongX].avenue || city_.roads[crossing.roadAlongZ].avenue;
        if (avenue)
            crossing.hasLights = true;
        else
            streetCrossings.push_back(crossing.id);
    }
    // Picks without repeats, and stops early when fewer street crossings exist. The ids double as
    // indices into city_.crossings.
    for (int k = 0; k < kExtraLitCrossings && !streetCrossings.empty(); ++k) {
        // Relies on the upper bound of Range being exclusive; the end iterator must not be erased.
        auto at = streetCrossings.begin() + rng_.Range(0, static_cast<int>(streetCrossings.size()));
        city_.crossings[*at].hasLights = true;
        streetCrossings.erase(at);
    }
    // A separate pass, so light ids follow the order of the crossings and not that of the random
    // picks.
    for (auto& crossing : city_.crossings)
        if (crossing.hasLights) AddLightsAt(crossing);
}

void TrafficPlanner::AddLightsAt(Crossing& crossing) {
    const Road& alongX = city_.roads[crossing.roadAlongX];
    const Road& alongZ = city_.roads[crossing.roadAlongZ];
    int index = 0;
    for (Side arm : {Side::North, Side::East, Side::South, Side::West}) {
        if (!crossing.arms[static_cast<int>(arm)]) continue;
        const bool northSouth = arm == Side::North || arm == Side::South;
        const Road& own = northSouth ? alongZ : alongX;
        const Road& across = northSouth ? alongX : alongZ;
        const Vec2 out = Outward(arm);
        // On the north arm, out is (0, 1), cars come in heading (0, -1), and their left is (1, 0),
        // the east half.
        const Vec2 left = LeftOf(-out);  // the incoming traffic keeps to this side
        const float ownHalf = own.carriagewayWidth / 2, acrossHalf = across.carriagewayWidth / 2;
        TrafficLight light;
        light.id = static_cast<int>(city_.trafficLights.size());
        light.crossingId = crossing.id;
        light.index = index++;
        light.arm = arm;
        Vec2 post = crossing.centre + out * (acrossHalf + 0.6f) + left * (ownHalf + 0.6f);
        light.position = {post.x, 0.15f, post.y};
        light.yaw = YawOf(arm);
        light.detection = Rect::Spanning(crossing.centre + out * acrossHalf,
                                         crossing.centre + out * (acrossHalf + 4.f) + left * ownHalf);
        // Just outside the detection box, clear of the centre line so that cars leaving the crossing
        // on the other half never see it.
        constexpr float kStopLineOut = 4.f, kStopLineDepth = 0.4f, kCentreGap = 0.5f;
        // With acrossHalf 6 and ownHalf 5, the detection box reaches from 6 to 10 out from the
        // centre, and this strip from 10 to 10.4, between 0.5 and 4.8 left of the centre line.
        light.stopLine = Rect::Spanning(
            crossing.centre + out * (acrossHalf + kStopLineOut) + left * kCentreGap,
            crossing.centre + out * (acrossHalf + kStopLineOut + kStopLineDepth) + left * (ownHalf - 0.2f));
        city_.trafficLights.push_back(light);
    }
}

}  // namespace narik::city
