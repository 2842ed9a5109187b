#pragma once

#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "scenes/city/CityLayout.h"
#include "scenes/city/LotFrame.h"

namespace narik::city {

// One road centreline of the grid: a north-south road at x = centre or an east-west one at z = centre.
struct GridLine {
    float centre = 0;
    bool avenue = false;
    int roadId = -1;
    std::string name;
    float HalfCarriageway() const { return avenue ? 8.f : 4.5f; }
    float Pavement() const { return avenue ? 3.f : 2.5f; }
    float HalfCorridor() const { return HalfCarriageway() + Pavement(); }
};

// The street grid: where the roads run, the blocks between them, and the road surface pieces.
// Columns of blocks run west to east between x lines; rows run north to south between z lines.
class StreetGrid {
  public:
    static StreetGrid Plan(Random& rng);

    const std::vector<GridLine>& xLines() const { return xLines_; }
    const std::vector<GridLine>& zLines() const { return zLines_; }
    // The road a block side faces.
    const GridLine& LineFacing(const Block& block, Side side) const;

    // Roads, carriageways, crossings, blocks, ground tiles and the verge outside the ring road.
    void AddStreets(CityLayout& city) const;
    // Pavements round every block and outside the ring road, cut where a driveway crosses them.
    void AddPavements(CityLayout& city, const std::vector<Driveway>& driveways) const;

  private:
    std::vector<GridLine> xLines_;
    std::vector<GridLine> zLines_;
};

}  // namespace narik::city
