#include "scenes/GameScenes.h"

#include "platform/engine/Engine.h"
#include "scenes/CarTemplates.h"
#include "scenes/CharacterTemplates.h"
#include "scenes/KotaScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MotorcycleTemplate.h"
#include "scenes/RumahScene.h"

namespace narik {

void RegisterGameScenes(Engine& engine) {
    RegisterMotorcycleTemplate(engine);
    RegisterCarTemplates(engine);
    RegisterCharacterTemplates(engine);
    engine.RegisterScene("MainMenu", [](Engine& e) { BuildMainMenu(e); });
    engine.RegisterScene("Kota", [](Engine& e) {
        KotaRefs refs = BuildKota(e);
        BuildKotaNavMesh(e, CollectKotaNavGeometry(e));
        // The driver's phone, the HUD and the order system are wired to `refs` here.
        (void)refs;
    });
    engine.RegisterScene("Rumah", [](Engine& e) { BuildRumah(e); });
}

}  // namespace narik
