#pragma once

#include <vector>

#include "platform/math/Vec.h"
#include "scenes/city/CityLayout.h"

namespace narik {

// A rider's knowledge of the town's streets: which road runs where, where they cross, how many
// lanes each has. It plans keep-left routes along the carriageways: down the middle of the left
// lane, left turns hugging the inside corner and right turns swinging wide across the crossing, as
// the traffic does, up to the kerb beside the end. It also tells whether a rider is on the wrong
// half of the carriageway for the way it is going.
class LaneRouter {
  public:
    LaneRouter() = default;
    explicit LaneRouter(const city::CityLayout& city);

    bool empty() const { return roads_.empty(); }

    // The route from `from` (moving along `heading`) to the kerb beside `to`, stopping on the side
    // of the road `to` lies on. False when either end is too far from any carriageway. With `shut`
    // (where the rider just got stuck again and again going along `heading`) close by, the way on
    // ahead costs as much as a long detour: it turns round when there is another way. Starting
    // inside a lit crossing, it goes on out of it rather than turn round there.
    bool Plan(Vec3 from, Vec3 heading, Vec3 to, std::vector<Vec3>& corners, const Vec3* shut = nullptr) const;
    // Metres to the right (negative: left) a rider at `at` going along `heading` moves over to pass a
    // slower car: into the kerb lane of an avenue, out to the centre line of a street (still on its
    // own half); 0 in or close before a crossing and off the carriageways.
    float OvertakeShift(Vec3 at, Vec3 heading) const;
    // The next crossing on the road ridden along `heading` from `at`: which one, where its middle
    // is, whether it has lights, and the metres to its edge (0 inside it). None (id -1, a large
    // number of metres) off the carriageways and beyond the last one.
    struct CrossingAhead {
        int id = -1;
        Vec2 centre;
        bool lit = false;
        float metres = 1e30f;
    };
    CrossingAhead NextCrossing(Vec3 at, Vec3 heading) const;
    float ToNextCrossing(Vec3 at, Vec3 heading) const { return NextCrossing(at, heading).metres; }
    // On a carriageway outside the crossings, moving along `velocity`, on its right-hand half.
    bool OnWrongSide(Vec3 at, Vec3 velocity) const;

  private:
    struct Place {
        int road = -1;
        float along = 0.f;   // metres along the road's axis (x or z)
        float across = 0.f;  // metres from the centre line, toward +z or +x
    };
    // One stretch ridden along a road between two points of its axis, +1 or -1 along it.
    struct Leg {
        int road = -1;
        int direction = 1;
        float from = 0.f, to = 0.f;
    };
    // The legs in order, and the crossing between each leg and the next.
    struct Route {
        std::vector<Leg> legs;
        std::vector<int> crossings;
    };
    bool Locate(Vec3 at, Vec3 heading, float reach, Place& place) const;
    // The crossings on `road` ordered along it.
    const std::vector<int>& CrossingsOn(int road) const { return onRoad_[static_cast<std::size_t>(road)]; }
    float AlongOf(int road, int crossing) const;
    Route Search(const Place& start, int startDirection, float aheadCost, float turnRoundCost,
                 const Place& end) const;
    void Emit(const Route& route, Vec3 from, const Place& end, std::vector<Vec3>& corners) const;
    Vec2 LanePoint(int road, int direction, float along, float offset) const;
    float LaneOffset(int road) const;

    std::vector<city::Road> roads_;
    std::vector<city::Crossing> crossings_;
    std::vector<std::vector<int>> onRoad_;
    float groundY_ = 0.f;
};

}  // namespace narik
