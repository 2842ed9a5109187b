#pragma once

#include "scenes/city/CityLayout.h"
#include "scenes/city/models/CityChunks.h"

namespace narik::city {

// The visible ground of the city, in world space: the ground tiles, the open ground by kind, the
// road pieces (asphalt, paving, driveways), the lane markings of every road and the zebra
// crossings at every crossing's arms. Heights stay a little apart so no two surfaces share a plane.
void AddGroundTileModel(ModelParts& parts, const GroundTile& tile);
void AddOpenGroundModel(ModelParts& parts, const OpenGround& ground);
void AddRoadPieceModel(ModelParts& parts, const RoadPiece& piece);
void AddLaneMarkings(ModelParts& parts, const CityLayout& city, const RoadPiece& carriageway);
void AddZebraCrossings(ModelParts& parts, const Crossing& crossing);

}  // namespace narik::city
