#pragma once

#include <any>

#include "platform/engine/Engine.h"
#include "scenes/kota/KotaScene.h"

namespace narik {

// The street loads in two halves behind the loading screen. The background half generates the city
// layout, computes its navigation input and cuts the navigation mesh (or loads it from the cache),
// reporting true progress; the main-thread half builds the objects from that layout, puts the mesh
// in use, and adds the shell (scene loader, audio manager, pause button with its panel).
Engine::ScenePrepare KotaPreparation(Engine& engine, const KotaSettings& settings = {});
KotaRefs BuildPreparedKota(Engine& engine, std::any& prepared, const KotaSettings& settings = {});

}  // namespace narik
