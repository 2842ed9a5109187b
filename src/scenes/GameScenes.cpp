/*
 * Registers the templates and the three scenes, and composes the street and the room from smaller
 * builders. Each scene function runs its builders in dependency order: the world comes first and
 * yields references, then the screens, whose HUD root, stamina and clock the door handling needs.
 * The structures of references passed along are the only link between the steps here.
 */
#include "scenes/GameScenes.h"

#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "motorcycle/BensinMotor.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Icons.h"
#include "player/PlayerPindahSceneCollider.h"
#include "scenes/AudioSetup.h"
#include "scenes/DoorTransfer.h"
#include "scenes/HudMeter.h"
#include "scenes/ads/AdObjects.h"
#include "scenes/kota/FuelStationUi.h"
#include "scenes/kota/KehabisanOverlay.h"
#include "scenes/kota/KotaLoading.h"
#include "scenes/kota/KotaMap.h"
#include "scenes/kota/KotaScene.h"
#include "scenes/kota/KotaServices.h"
#include "scenes/kota/PhoneUi.h"
#include "scenes/kota/StreetPeople.h"
#include "scenes/kota/StreetTraffic.h"
#include "scenes/menu/LoadingScreen.h"
#include "scenes/menu/MainMenuScene.h"
#include "scenes/menu/MenuShell.h"
#include "scenes/rumah/RumahHud.h"
#include "scenes/rumah/RumahScene.h"
#include "scenes/rumah/SleepUi.h"
#include "scenes/rumah/WardrobeUi.h"
#include "scenes/templates/CarTemplates.h"
#include "scenes/templates/CharacterTemplates.h"
#include "scenes/templates/MotorcycleTemplate.h"
#include "scenes/templates/OutfitTemplate.h"
#include "scenes/templates/StaminaTemplate.h"

namespace narik {

void RegisterGameScenes(Engine& engine) {
    // Every scene speaks in the game's layers.
    UseGameLayers(engine);
    // Templates are registered before the scenes, so that they exist by the time a scene builder
    // runs.
    RegisterMotorcycleTemplate(engine);
    RegisterCarTemplates(engine);
    RegisterCharacterTemplates(engine);
    RegisterStreetPeopleTemplates(engine);
    engine.RegisterScene("MainMenu", [](Engine& e) {
        MainMenuRefs refs = BuildMainMenu(e);
        // The name must stay the same as that of the street scene registered below.
        WireMainMenu(e, refs, "Kota");
    });
    // Generated and its navigation mesh cut in the background, behind the loading screen.
    engine.RegisterScene("Kota", KotaPreparation(engine), [](Engine& e, std::any& prepared) {
        CreateOutfitManager(e);
        const KotaRefs refs = BuildPreparedKota(e, prepared);
        AddKotaScreens(e, refs);
        AddStreetTraffic(e, refs);
    });
    // The wrapper drops the returned references, which are there for callers that build the room
    // directly.
    engine.RegisterScene("Rumah", [](Engine& e) { BuildGameRumah(e); });
}

RumahRefs BuildGameRumah(Engine& e) {
    CreateOutfitManager(e);
    RumahRefs refs = BuildRumah(e);
    // Comes before the door handling, which takes its HUD root, stamina and clock from this
    // result.
    const SleepUi ui = AddRumahScreens(e, refs);
    AddRumahHud(e, refs);
    AddWardrobeScreens(e, refs);
    // The tank keeps its null default, as the room has no motorcycle to hand over.
    DoorTransferParts door;
    door.player = refs.player.root;
    door.hudRoot = ui.hudRoot;
    door.caption = "Keluar";
    door.icon = icons::kIconSignOut;
    door.camera = refs.controls.rig;
    door.stamina = ui.stamina;
    door.clock = ui.clock;
    door.doors = {refs.door->GetComponent<PlayerPindahSceneCollider>()};
    AddDoorTransfer(e, door);
    // The door leads back through the loader.
    CreateSceneLoader(e);
    CreateAudioManager(e);
    CreateAdObjects(e);
    return refs;
}

void AddKotaScreens(Engine& e, const KotaRefs& refs) {
    PhoneUiRefs phone;
    phone.player = refs.playerTransform;
    phone.mainCamera = &refs.mainCamera->transform();
    phone.miniMapCamera = &refs.miniMapCamera->transform();
    phone.customer = refs.customer;
    phone.tujuanCustomer = refs.tujuanCustomer;
    // The order manager sits below the motorcycle, whose contacts look for it there.
    phone.orderManagerParent = &refs.motor.root->transform();
    // Has to run before the steps below: they place their widgets under its HUD root and use its
    // canvas manager.
    const PhoneUi ui = BuildPhoneUi(e, phone);
    // The workshop and the crashes reach the motorcycle's condition through the game manager.
    if (ui.gameManager) ui.gameManager->motorStatus = refs.motor.status;
    StaminaPlayer& stamina =
        AddStaminaPlayer(e, *refs.player.root, *ui.hudRoot, SceneDayLength(e), kHudStaminaTop);
    DoorTransferParts door;
    door.player = refs.player.root;
    door.hudRoot = ui.hudRoot;
    door.icon = icons::kIconHome;
    door.camera = refs.controls.rig;
    door.stamina = &stamina;
    door.tank = refs.motor.tank;
    door.clock = refs.world.clock;
    // Without a door the list stays empty, rather than holding a null entry.
    if (refs.door) door.doors = {refs.door};
    AddDoorTransfer(e, door);
    // The canvas manager, the tank and the player's riding component are dereferenced here, so the
    // street must supply all of them.
    BuildFuelStationUi(e, *ui.hudRoot, *ui.canvasManager, *refs.motor.tank, *refs.player.naikMotor);
    AddKotaServices(e, refs, ui, stamina);
    // Takes the rider, the stamina and the tank together, so it can only be built once the stamina
    // exists.
    BuildKehabisanOverlay(e, refs.player.naikMotor, &stamina, refs.motor.tank);
    AddStreetPeople(e, refs, ui);
    BuildMapScreens(e, refs, ui);
}

}  // namespace narik
