#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/math/Vec.h"

namespace narik {

class Collider;
class GameObject;
class PathVehicles;

// Keeps the streets round the player filled with traffic from a pool made once: every half second a
// switched-off car is placed on a free point of a random loop, and once a second every car that has
// left the sphere round the player goes back to the pool and another is placed at once.
class CarSpawner : public Component {
  public:
    GameObject* player = nullptr;
    GameObject* pathVehicles = nullptr;
    std::vector<std::string> carPrefab;  // template names
    int maxCars = 10;
    float spawnRadius = 50.f;
    float checkInterval = 1.f;
    float spawnTime = 0.5f;
    float carCheckRadius = 7.5f;

    // What the pool has done, for the run report.
    struct Figures {
        int placed = 0;
        int recycled = 0;
        // The longest any active car has stood still so far, and the same leaving out the time cars
        // stood at the stop line of a red light; seconds.
        float longestStill = 0.f;
        float longestStillAwayFromRed = 0.f;
        int seenInsideBuilding = 0;  // recycling passes that found a car inside a building
    };
    const Figures& figures() const { return figures_; }
    const std::vector<GameObject*>& active() const { return activeCars; }
    std::size_t pooled() const { return carPool.size(); }
    std::size_t made() const { return made_; }
    const std::vector<PathVehicles*>& loops() const { return paths; }

    void Start() override;

    bool TrySpawnCarAtRandomNode();
    bool IsPositionOccupied(Vec3 position);
    bool SpawnCar(GameObject& spawnNode, PathVehicles& loop);
    bool IsOutOfRadius(Vec3 position) const;

  private:
    void InitializeCarPool();
    Routine SpawnCars();
    Routine CheckCarPositions();
    void Recycle(std::size_t index);
    void TakeFigures();

    std::vector<PathVehicles*> paths;
    std::vector<GameObject*> activeCars;
    std::deque<GameObject*> carPool;
    std::vector<Collider*> hitColliders;
    PathVehicles* path = nullptr;
    std::vector<GameObject*> spawnNodes;     // the candidate points of the last attempt
    std::vector<PathVehicles*> spawnLoops_;  // the loop of each candidate
    int randomIndex = 0;

    Figures figures_;
    std::size_t made_ = 0;
};

}  // namespace narik
