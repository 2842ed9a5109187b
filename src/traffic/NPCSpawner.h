#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/math/Vec.h"
#include "platform/nav/NavMeshHit.h"

namespace narik {

// Keeps the streets around the player peopled: creates pedestrians at random points of the road's
// navigation area near the player, up to a fixed count, and removes those that end up too far away.
// A delivered customer joins them through SpawnCustomer.
class NPCSpawner : public Component {
  public:
    GameObject* player = nullptr;         // centre of the spawn area
    std::vector<std::string> npcPrefabs;  // pedestrian templates; entry i is roster character i
    std::string namaAreaNavMesh = "Jalanan";
    float checkInterval = 1.f;
    float spawnRadius = 50.f;  // also the radius a pedestrian is kept alive within
    int maxNPCCount = 50;
    float spawnTime = 0.5f;

    // Leaves a pedestrian copy of roster character `npcIndex` standing at `spawnPosition`; it then
    // wanders and is removed like any other pedestrian.
    void SpawnCustomer(int npcIndex, Vec3 spawnPosition);

    const std::vector<Ref<GameObject>>& spawnedNPCs() const { return spawnedNPCs_; }
    int navMeshAreaMask() const { return navMeshAreaMask_; }

    void Start() override;

  private:
    Routine SpawnNPCs();
    Routine CheckNPCVisibility();
    Vec3 GetRandomNavMeshPosition();
    // A pedestrian that fell and removed itself leaves an empty entry; dropping it frees its place.
    void DropRemovedEntries();
    GameObject* Create(const std::string& templateName, Vec3 position);

    int navMeshAreaMask_ = 0;
    std::vector<Ref<GameObject>> spawnedNPCs_;  // oldest first
    std::string npcPrefab_;
    Vec3 spawnPosition_{};
    Ref<GameObject> npc_;
    Vec3 randomDirection_{};
    NavMeshHit hit_;
    bool warnedNoTemplates_ = false;
};

}  // namespace narik
