#pragma once

#include "platform/engine/Random.h"
#include "scenes/city/CityLayout.h"

namespace narik::city {

// Kerbs, striped corners, street lamps, utility poles and the palms of the verge.
class StreetFurniture {
  public:
    StreetFurniture(CityLayout& city, Random& rng) : city_(city), rng_(rng) {}
    void Run();

  private:
    void AlongPavement(const RoadPiece& pavement);
    void StripedCorners(const Block& block);
    void VergePalms(const OpenGround& verge);

    CityLayout& city_;
    Random& rng_;
};

}  // namespace narik::city
