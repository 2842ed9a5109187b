#pragma once

#include "platform/engine/Random.h"
#include "scenes/city/CityLayout.h"
#include "scenes/city/StreetGrid.h"

namespace narik::city {

// Splits the city into named neighbourhoods along its roads; the outer ones reach the city's edge, so
// every point of the ground lies in one.
class AreaPlanner {
  public:
    AreaPlanner(const StreetGrid& grid, CityLayout& city, Random& rng)
        : grid_(grid), city_(city), rng_(rng) {}
    void Run();

  private:
    std::vector<float> Cuts(const std::vector<GridLine>& lines, int parts);

    const StreetGrid& grid_;
    CityLayout& city_;
    Random& rng_;
};

}  // namespace narik::city
