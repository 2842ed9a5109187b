/*
 * Moves a fixed stock of cars between two lists, carPool while switched off and activeCars while
 * driving. Start gathers the loops, fills the pool and then starts two routines: one adds cars
 * while fewer than maxCars are active, the other measures the active cars and swaps those that
 * strayed too far. Both place cars through TrySpawnCarAtRandomNode, which picks a free point and
 * hands it to SpawnCar. Cars leave the pool at the front and return at the back, so they are used
 * in turn.
 */
#include "traffic/CarSpawner.h"

#include <algorithm>

#include "core/GameLayers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "traffic/CarAI.h"
#include "traffic/PathVehicles.h"

namespace narik {

void CarSpawner::Start() {
    paths.clear();
    if (pathVehicles)
        for (PathVehicles* loop : pathVehicles->GetComponentsInChildren<PathVehicles>())
            paths.push_back(loop);
    InitializeCarPool();
    StartRoutine("SpawnCars", SpawnCars());
    StartRoutine("CheckCarPositions", CheckCarPositions());
}

void CarSpawner::InitializeCarPool() {
    if (carPrefab.empty()) return;
    // A template that yields no object is skipped, so the pool can end up with fewer than maxCars
    // cars.
    for (int i = 0; i < maxCars; ++i) {
        const auto& name = carPrefab[static_cast<std::size_t>(
            engine().random().Range(0, static_cast<int>(carPrefab.size())))];
        GameObject* car = engine().Instantiate(name, transform().position(), Quat::Identity(), &transform());
        if (!car) continue;
        car->SetActive(false);
        carPool.push_back(car);
        ++made_;
    }
}

Routine CarSpawner::SpawnCars() {
    while (true) {
        if (static_cast<int>(activeCars.size()) < maxCars && !paths.empty()) TrySpawnCarAtRandomNode();
        co_await WaitSeconds(spawnTime);
    }
}

Routine CarSpawner::CheckCarPositions() {
    while (true) {
        // Measured before anything is put away, so a car recycled in this pass still adds its
        // figures.
        TakeFigures();
        // Runs backwards because Recycle erases at i and the replacement is appended at the end:
        // both touch only places already visited, so no car is skipped or checked twice.
        for (std::size_t i = activeCars.size(); i-- > 0;) {
            GameObject* car = activeCars[i];
            if (!car || !IsOutOfRadius(car->transform().position())) continue;
            Recycle(i);
            ++figures_.recycled;
            TrySpawnCarAtRandomNode();
        }
        while (static_cast<int>(activeCars.size()) > maxCars) Recycle(0);
        co_await WaitSeconds(checkInterval);
    }
}

void CarSpawner::Recycle(std::size_t index) {
    GameObject* car = activeCars[index];
    car->SetActive(false);
    carPool.push_back(car);
    activeCars.erase(activeCars.begin() + static_cast<std::ptrdiff_t>(index));
}

bool CarSpawner::TrySpawnCarAtRandomNode() {
    if (carPool.empty() || paths.empty()) return false;
    // Only points inside the sphere round the player, of whichever loops pass there: a car placed
    // anywhere else in the city would be put away again at the next recycling pass, unseen.
    spawnNodes.clear();
    spawnLoops_.clear();
    for (PathVehicles* loop : paths)
        for (GameObject* node : loop->nodes)
            if (node && !IsOutOfRadius(node->transform().position())) {
                spawnNodes.push_back(node);
                spawnLoops_.push_back(loop);
            }
    const int count = static_cast<int>(spawnNodes.size());
    // Points are drawn with replacement, so a free one can be missed: with one free among four,
    // four draws miss it with a chance of 0.75^4, about 0.32. SpawnCars then makes up the number
    // on a later round.
    for (int attempt = 0; attempt < count; ++attempt) {
        randomIndex = engine().random().Range(0, count);
        GameObject* node = spawnNodes[static_cast<std::size_t>(randomIndex)];
        path = spawnLoops_[static_cast<std::size_t>(randomIndex)];
        if (!IsPositionOccupied(node->transform().position())) return SpawnCar(*node, *path);
    }
    return false;
}

// Without a physics world every point counts as free.
bool CarSpawner::IsPositionOccupied(Vec3 position) {
    PhysicsWorld* physics = engine().service<PhysicsWorld>();
    if (!physics) return false;
    hitColliders = physics->OverlapSphere(position, carCheckRadius, layers::kAll);
    return std::any_of(hitColliders.begin(), hitColliders.end(), [](const Collider* c) {
        return c && (c->gameObject().CompareTag("Mobil") || c->gameObject().CompareTag("Player"));
    });
}

bool CarSpawner::SpawnCar(GameObject& spawnNode, PathVehicles& loop) {
    if (carPool.empty()) return false;
    GameObject* car = carPool.front();
    carPool.pop_front();
    // Moved while still switched off, so the car is not active for a moment where it was put away.
    car->transform().SetPositionAndRotation(spawnNode.transform().position(),
                                            spawnNode.transform().rotation());
    car->SetActive(true);
    // A car back from the pool starts from rest, not with the speed it had when it was put away.
    if (auto* rb = car->GetComponent<Rigidbody>()) {
        rb->SetVelocity({});
        rb->SetAngularVelocity({});
    }
    if (auto* driver = car->GetComponent<CarAI>()) {
        driver->path = &loop.gameObject();
        const auto& nodes = loop.nodes;
        const auto at = std::find(nodes.begin(), nodes.end(), &spawnNode);
        // The car heads for the point after the one it stands on: placed on nodes[2], it gets 3.
        driver->currentNode = static_cast<int>(at - nodes.begin()) + 1;
        driver->InitializePath();
    }
    activeCars.push_back(car);
    ++figures_.placed;
    return true;
}

// A distance of exactly spawnRadius still counts as inside. Without a player nothing is out of
// radius, so all points are candidates and no car is recycled for distance.
bool CarSpawner::IsOutOfRadius(Vec3 position) const {
    if (!player) return false;
    return Vec3::Distance(player->transform().position(), position) > spawnRadius;
}

void CarSpawner::TakeFigures() {
    PhysicsWorld* physics = engine().service<PhysicsWorld>();
    for (GameObject* car : activeCars) {
        const CarAI* driver = car ? car->GetComponent<CarAI>() : nullptr;
        if (!driver) continue;
        figures_.longestStill = std::max(figures_.longestStill, driver->stillSeconds());
        figures_.longestStillAwayFromRed =
            std::max(figures_.longestStillAwayFromRed, driver->stillSecondsAwayFromRed());
        if (!physics) continue;
        const Vec3 middle = car->transform().TransformPoint({0.f, 1.f, 0.f});
        const auto inside = physics->OverlapSphere(middle, 0.2f, layers::Bit(layers::kBuilding),
                                                   QueryTriggerInteraction::Ignore);
        // Adds one per car and pass: a car that stays inside for three passes adds 3.
        if (!inside.empty()) ++figures_.seenInsideBuilding;
    }
}

}  // namespace narik
