/*
 * Runs the planning stages in a fixed order over one CityLayout and one Random, so the order of
 * the stages and the draws each makes both shape the city a seed gives.
 */
#include "platform/engine/Random.h"
#include "scenes/city/AreaPlanner.h"
#include "scenes/city/BlockFiller.h"
#include "scenes/city/CityLayout.h"
#include "scenes/city/SitePlanner.h"
#include "scenes/city/StreetFurniture.h"
#include "scenes/city/StreetGrid.h"
#include "scenes/city/TrafficPlanner.h"

namespace narik::city {

CityLayout Generate(std::uint64_t seed) {
    CityLayout city;
    city.seed = seed;
    Random rng(seed);
    const StreetGrid grid = StreetGrid::Plan(rng);
    grid.AddStreets(city);
    // Sites are reserved before the pavements because AddPavements needs their driveways.
    const Reservations reserved = SitePlanner(grid, city, rng).Run();
    grid.AddPavements(city, reserved.driveways);
    BlockFiller(grid, city, rng, reserved).Run();
    StreetFurniture(city, rng).Run();
    TrafficPlanner(grid, city, rng).Run();
    AreaPlanner(grid, city, rng).Run();
    return city;
}

}  // namespace narik::city
