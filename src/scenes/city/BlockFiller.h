#pragma once

#include "platform/engine/Random.h"
#include "scenes/city/CityLayout.h"
#include "scenes/city/LotFrame.h"
#include "scenes/city/SitePlanner.h"
#include "scenes/city/StreetGrid.h"

namespace narik::city {

// Fills the ordinary blocks: two rows of lots back to back along the block's long side, each lot a
// house, a ruko row or a warung behind a front yard, with a gang (a narrow lane) between the rows and
// open ends so every yard joins the pavement. Deep blocks get a second, kampung row of small houses
// facing the gang behind each street row.
class BlockFiller {
  public:
    BlockFiller(const StreetGrid& grid, CityLayout& city, Random& rng, const Reservations& reserved)
        : grid_(grid), city_(city), rng_(rng), reserved_(reserved) {}
    void Run();

  private:
    enum class LotKind { House, Ruko, Warung };

    void ChooseUse(Block& block) const;
    void FillBlock(const Block& block);
    void FillRow(const Block& block, const LotFrame& row, bool kampung);
    LotKind DrawKind(const Block& block, bool onAvenue);
    float PlaceHouse(const Block& block, const LotFrame& row, float u, float width, bool kampung);
    float PlaceRuko(const Block& block, const LotFrame& row, float u, float room);
    float PlaceWarung(const Block& block, const LotFrame& row, float u);
    // The end (in u) of the first reservation that a lot of the row from u0 to u1 would touch.
    float BlockedUntil(const LotFrame& row, float u0, float u1) const;
    // Adds a strip of open ground minus the reservations it crosses.
    void AddStrip(GroundKind kind, const Rect& strip, int blockId);

    const StreetGrid& grid_;
    CityLayout& city_;
    Random& rng_;
    const Reservations& reserved_;
};

}  // namespace narik::city
