#include "traffic/NPCSpawner.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavMesh.h"
#include "traffic/AreaMask.h"

namespace narik {

namespace {
// A search that found nothing answers with the zero vector; anything this close to it counts as that.
constexpr float kZeroSquared = 9.99999944e-11f;
// How far a delivered customer may walk from the destination to reach the pavement.
constexpr float kCustomerStepReach = 25.f;
// Within this of the pavement a pedestrian joins the crowd where it stands.
constexpr float kCustomerOnFootReach = 1.5f;
}  // namespace

void NPCSpawner::Start() {
    navMeshAreaMask_ = AreaMaskFromName(engine().service<NavMesh>(), namaAreaNavMesh, "NPCSpawner");
    StartRoutine("SpawnNPCs", SpawnNPCs());
    StartRoutine("CheckNPCVisibility", CheckNPCVisibility());
}

Routine NPCSpawner::SpawnNPCs() {
    while (true) {
        DropRemovedEntries();
        if (static_cast<int>(spawnedNPCs_.size()) < maxNPCCount) {
            if (npcPrefabs.empty()) {
                if (!warnedNoTemplates_) Log::Warning("NPCSpawner: no pedestrian templates to spawn from");
                warnedNoTemplates_ = true;
            } else {
                npcPrefab_ = npcPrefabs[static_cast<std::size_t>(
                    engine().random().Range(0, static_cast<int>(npcPrefabs.size())))];
                spawnPosition_ = GetRandomNavMeshPosition();
                if (spawnPosition_.SqrLength() >= kZeroSquared) {
                    if (GameObject* created = Create(npcPrefab_, spawnPosition_)) {
                        npc_ = created->ref();
                        spawnedNPCs_.push_back(npc_);
                    }
                }
            }
        }
        co_await WaitSeconds(spawnTime);
    }
}

Vec3 NPCSpawner::GetRandomNavMeshPosition() {
    const NavMesh* nav = engine().service<NavMesh>();
    if (!player || !nav) return {};
    randomDirection_ = player->transform().position() + engine().random().InsideUnitSphere() * spawnRadius;
    if (nav->SamplePosition(randomDirection_, spawnRadius, navMeshAreaMask_, hit_)) return hit_.position;
    return {};
}

Routine NPCSpawner::CheckNPCVisibility() {
    while (true) {
        DropRemovedEntries();
        if (player) {
            const Vec3 centre = player->transform().position();
            for (std::size_t i = spawnedNPCs_.size(); i-- > 0;) {
                npc_ = spawnedNPCs_[i];
                if (!npc_ || npc_->destroyPending()) continue;
                if (Vec3::Distance(npc_->transform().position(), centre) > spawnRadius) {
                    engine().Destroy(*npc_);
                    spawnedNPCs_.erase(spawnedNPCs_.begin() + static_cast<std::ptrdiff_t>(i));
                }
            }
        }
        co_await WaitSeconds(checkInterval);
    }
}

void NPCSpawner::SpawnCustomer(int npcIndex, Vec3 spawnPosition) {
    if (npcIndex < 0 || npcIndex >= static_cast<int>(npcPrefabs.size())) {
        Log::Error("NPCSpawner: no pedestrian template for character " + std::to_string(npcIndex));
        return;
    }
    // Destinations lie in yards and forecourts, off the pavements pedestrians walk: the customer steps
    // onto the nearest of them, or could never join the crowd and would only stand there.
    const NavMesh* nav = engine().service<NavMesh>();
    NavMeshHit onFoot;
    if (nav && !nav->SamplePosition(spawnPosition, kCustomerOnFootReach, navMeshAreaMask_, onFoot) &&
        nav->SamplePosition(spawnPosition, kCustomerStepReach, navMeshAreaMask_, onFoot))
        spawnPosition = onFoot.position;
    GameObject* created = Create(npcPrefabs[static_cast<std::size_t>(npcIndex)], spawnPosition);
    if (!created) return;
    npc_ = created->ref();
    spawnedNPCs_.push_back(npc_);
}

void NPCSpawner::DropRemovedEntries() {
    std::erase_if(spawnedNPCs_, [](const Ref<GameObject>& p) { return !p || p->destroyPending(); });
}

GameObject* NPCSpawner::Create(const std::string& templateName, Vec3 position) {
    return engine().Instantiate(templateName, position, Quat::Identity(), &transform());
}

}  // namespace narik
