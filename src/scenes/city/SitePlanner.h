#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Random.h"
#include "scenes/city/CityLayout.h"
#include "scenes/city/LotFrame.h"
#include "scenes/city/StreetGrid.h"

namespace narik::city {

// Land taken before the ordinary lots are laid out, and the driveways it needs through the pavement.
struct Reservations {
    std::vector<Rect> rects;
    std::vector<Driveway> driveways;
};

// Sites the places and landmarks: the market and the parks, the filling stations and offices on the
// avenues, the boarding house with the food stall nearby, the workshop, the bank and the mosque.
class SitePlanner {
  public:
    SitePlanner(const StreetGrid& grid, CityLayout& city, Random& rng)
        : grid_(grid), city_(city), rng_(rng) {}
    Reservations Run();

  private:
    struct Frontage {
        int blockId;
        Side side;
    };

    void ChooseMarketAndParks();
    std::vector<Frontage> Frontages(bool avenueOnly) const;
    std::vector<Frontage> FrontagesNear(Vec2 centre, float radius) const;
    std::optional<LotFrame> Claim(const std::vector<Frontage>& candidates, float width, float depth,
                                  int& blockId);
    void AddDriveway(int blockId, const LotFrame& lot, float u0, float u1);
    void AddPlace(PlaceKind kind, const LotFrame& lot, const Rect& zone, float y, int buildingId, int blockId,
                  float zoneHeight = 3.f);
    // Walkable ground beside and behind a building standing at u0..u1, v0..v1 of its lot.
    void SideYards(const LotFrame& lot, float u0, float u1, float v0, float v1, int blockId);

    void BuildMarket(const Block& block);
    void BuildPark(const Block& block);
    void BuildSpbu(const LotFrame& lot, int blockId);
    void BuildOffice(const LotFrame& lot, int blockId);
    void BuildBoardingHouse(const LotFrame& lot, int blockId);
    void BuildWarteg(const LotFrame& lot, int blockId);
    void BuildBengkel(const LotFrame& lot, int blockId);
    void BuildBank(const LotFrame& lot, int blockId);
    void BuildMosque(const LotFrame& lot, int blockId);

    const StreetGrid& grid_;
    CityLayout& city_;
    Random& rng_;
    Reservations reserved_;
};

}  // namespace narik::city
