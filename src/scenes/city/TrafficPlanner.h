#pragma once

#include "platform/engine/Random.h"
#include "scenes/city/CityLayout.h"
#include "scenes/city/StreetGrid.h"

namespace narik::city {

// Lane loops round rectangles of the grid, and traffic lights at the busy crossings.
class TrafficPlanner {
  public:
    TrafficPlanner(const StreetGrid& grid, CityLayout& city, Random& rng)
        : grid_(grid), city_(city), rng_(rng) {}
    void Run();

  private:
    // A loop round the rectangle of grid lines west..east (x lines) and north..south (z lines).
    struct LoopPlan {
        int west, east, north, south;
        bool counterClockwise;
        int lane;  // 0 next to the centre line, 1 the kerb lane of an avenue
        bool operator==(const LoopPlan&) const = default;
    };

    std::vector<LoopPlan> PlanLoops();
    static bool Drives(const LoopPlan& loop, bool alongX, int line, int from);
    static bool AllSidesDriven(const std::vector<LoopPlan>& plans, const LoopPlan& block);
    void AddLoop(const LoopPlan& plan);
    void AddLights();
    void AddLightsAt(Crossing& crossing);

    const StreetGrid& grid_;
    CityLayout& city_;
    Random& rng_;
};

}  // namespace narik::city
