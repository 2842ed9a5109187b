#include "scenes/GameScenes.h"

#include "platform/engine/Engine.h"
#include "scenes/CarTemplates.h"
#include "scenes/CharacterTemplates.h"
#include "scenes/KotaLoading.h"
#include "scenes/KotaScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MotorcycleTemplate.h"
#include "scenes/RumahScene.h"
#include "scenes/ShellScreens.h"

namespace narik {

void RegisterGameScenes(Engine& engine) {
    RegisterMotorcycleTemplate(engine);
    RegisterCarTemplates(engine);
    RegisterCharacterTemplates(engine);
    engine.RegisterScene("MainMenu", [](Engine& e) {
        MainMenuRefs refs = BuildMainMenu(e);
        WireMainMenu(e, refs, "Kota");
    });
    // Generated and its navigation mesh cut in the background, behind the loading screen.
    engine.RegisterScene("Kota", KotaPreparation(engine), [](Engine& e, std::any& prepared) {
        KotaRefs refs = BuildPreparedKota(e, prepared);
        // The driver's phone, the HUD and the order system are wired to `refs` here.
        (void)refs;
    });
    engine.RegisterScene("Rumah", [](Engine& e) {
        BuildRumah(e);
        // The door leads back through the loader.
        CreateSceneLoader(e);
        CreateAudioManager(e);
    });
}

}  // namespace narik
