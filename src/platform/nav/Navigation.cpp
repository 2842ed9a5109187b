#include "platform/nav/Navigation.h"

#include "platform/engine/Engine.h"

namespace narik {

NavMesh& InstallNavigation(Engine& engine, std::filesystem::path cacheDirectory,
                           std::filesystem::path bakedDirectory) {
    NavMesh& navMesh = engine.services().Provide(
        std::make_unique<NavMesh>(std::move(cacheDirectory), std::move(bakedDirectory)));
    engine.AddStageHandler(FrameStage::Agents, [&engine] {
        NavMesh* service = engine.service<NavMesh>();
        if (!service) return;
        service->FinishBuild();
        service->UpdateAgents(engine.time().deltaTime);
    });
    // A mesh goes with the scene that put it in use (the street's tiles, queries and crowd are some
    // eight megabytes): a scene without navigation carries none, and the street puts its own back
    // in when it is built again.
    engine.sceneUnloaded.Subscribe([&engine](const std::string&) {
        if (NavMesh* service = engine.service<NavMesh>()) service->Clear();
    });
    return navMesh;
}

}  // namespace narik
