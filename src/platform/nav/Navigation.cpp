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
    return navMesh;
}

}  // namespace narik
