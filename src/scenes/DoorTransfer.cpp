/*
 * Builds the button that takes a player through a door and connects it to the transfer component
 * added to the player. The player and HUD root are dereferenced unchecked and must be set, and the
 * caption must not be null.
 */
#include "scenes/DoorTransfer.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/PindahScenePlayer.h"
#include "player/PlayerPindahSceneInstance.h"
#include "ui/ButtonShortcut.h"
#include "ui/HudLayout.h"
#include "ui/Widgets.h"

namespace narik {

GameObject& CreateDoorCarrier(Engine& engine) {
    GameObject& o = engine.CreateObject("PlayerPindahSceneInstance");
    o.AddComponent<PlayerPindahSceneInstance>();
    return o;
}

PindahScenePlayer& AddDoorTransfer(Engine& engine, const DoorTransferParts& parts) {
    // An icon goes in front with two spaces between; without one the caption stands alone.
    const std::string caption =
        parts.icon ? std::string(parts.icon) + "  " + parts.caption : std::string(parts.caption);
    Button& button = ui::MakeButton(engine, *parts.hudRoot, "TombolMasuk", {1, 0}, ui::hud::kDoorButtonPos,
                                    ui::hud::kDoorButtonSize, caption, ui::kApp);
    button.gameObject().AddComponent<ui::ButtonShortcut>().key = Key::F;
    button.gameObject().SetActive(false);

    auto& transfer = parts.player->AddComponent<PindahScenePlayer>();
    transfer.tombolMasuk = &button.gameObject();
    transfer.staminaPlayer = parts.stamina;
    transfer.bensinMotor = parts.tank;
    transfer.worldTime = parts.clock;
    transfer.orbicamCamera = parts.camera;
    transfer.colliderScripts = parts.doors;
    // The listener outlives this call, so it captures these pointers and not the parts structure,
    // which may be a local of the caller.
    PindahScenePlayer* t = &transfer;
    Engine* e = &engine;
    // The carrier comes with the first door a player goes through: until then (a new game, a
    // restart) the scene's own starting place stands.
    button.onClick.AddListener(t, "PindahScenePlayer.PindahSceneAction", [t, e] {
        // Later presses find Instance set and go straight to the action, so one carrier serves
        // them all.
        if (!PlayerPindahSceneInstance::Instance) CreateDoorCarrier(*e);
        t->PindahSceneAction();
    });
    return transfer;
}

}  // namespace narik
