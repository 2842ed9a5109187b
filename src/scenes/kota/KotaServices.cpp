/*
 * Sets up the street's services once, while the scene is being built. Hidden buttons go on the HUD
 * first; then each service gets a manager on one shared object, has its settings filled in and is
 * passed to the function that builds its panel. Motorcycle, game manager and player are optional
 * and linked only when present. The street, its clock and the phone UI have to exist beforehand.
 */
#include "scenes/kota/KotaServices.h"

#include <string>

#include "core/ButtonInteract.h"
#include "core/CanvasManager.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerCollider.h"
#include "scenes/kota/BankUi.h"
#include "scenes/kota/BengkelUi.h"
#include "scenes/kota/KosUi.h"
#include "scenes/kota/KotaScene.h"
#include "scenes/kota/PhoneUi.h"
#include "scenes/kota/ServiceMarkers.h"
#include "scenes/kota/WartegUi.h"
#include "services/BankManager.h"
#include "services/BengkelManager.h"
#include "services/KosManager.h"
#include "services/MotorUpgrades.h"
#include "services/WartegManager.h"
#include "ui/HudLayout.h"
#include "ui/Widgets.h"

namespace narik {

namespace {

using namespace ui;

// The bank's terms. The terms line promises no interest and no fee: deposits and withdrawals
// move the exact amount and nothing makes a balance grow by itself.
constexpr int kRateMaximalPinjaman = 3;
constexpr int kBungaPinjaman = 10;
// A week's rent, about the fares of a good day's riding, and its late fine.
constexpr int kHargaKos = 150000;
constexpr int kPersentaseDenda = 10;

// The service buttons share one place and size on the HUD, so two shown together would lie on top
// of each other. Each starts hidden.
void ServiceButton(Engine& e, RectTransform& hudRoot, CanvasManager& canvas, EnumButtonUI name,
                   EnumIconType service, const std::string& caption, Color color) {
    RectTransform& rt =
        Place(e, std::string(Name(name)), hudRoot, {1, 0}, hud::kServiceButtonPos, hud::kServiceButtonSize);
    ButtonOn(e, rt, caption, ButtonLook{.color = color, .fontSize = 36, .radius = 28});
    rt.gameObject().AddComponent<ButtonInteract>().enumPanelUI = service;
    rt.gameObject().SetActive(false);
    // Registered although inactive: the entry pairs the enum value with the object, so the button
    // can be found and shown later.
    canvas.arrayButton.push_back({name, &rt.gameObject()});
}

}  // namespace

// Without a HUD root or canvas manager it returns before creating anything, and every pointer in
// the result stays null. refs.root isn't checked and must be set.
KotaServices AddKotaServices(Engine& e, const KotaRefs& refs, const PhoneUi& ui, StaminaPlayer& stamina) {
    KotaServices out;
    if (!ui.hudRoot || !ui.canvasManager) return out;
    RectTransform& hud = *ui.hudRoot;
    CanvasManager& canvas = *ui.canvasManager;
    GameObject& services = e.CreateObject("Layanan", &refs.root->transform());
    // The buttons first, so that the panels and their notices lie over them.
    ServiceButton(e, hud, canvas, EnumButtonUI::ButtonWarteg, EnumIconType::Warteg,
                  std::string(kIconCutlery) + "  Warteg", kWarteg);
    ServiceButton(e, hud, canvas, EnumButtonUI::ButtonIbuKos, EnumIconType::BuKos,
                  std::string(kIconHome) + "  Ibu Kos", kKos);
    ServiceButton(e, hud, canvas, EnumButtonUI::ButtonBank, EnumIconType::Bank,
                  std::string(kIconBank) + "  Bank", kBank);

    // The terms are set before the panel is built, so BuildBankUi gets a manager already filled
    // in; the other services keep the same order.
    BankManager& bank = services.AddComponent<BankManager>();
    bank.rateMaximalPinjaman = kRateMaximalPinjaman;
    bank.bungaPinjaman = kBungaPinjaman;
    BuildBankUi(e, hud, canvas, bank);
    out.bank = &bank;

    WartegManager& warteg = services.AddComponent<WartegManager>();
    warteg.staminaPlayer = &stamina;
    BuildWartegUi(e, hud, canvas, warteg);
    out.warteg = &warteg;

    KosManager& kos = services.AddComponent<KosManager>();
    kos.hargaKos = kHargaKos;
    kos.persentaseDenda = kPersentaseDenda;
    // Null unless the clock was put into refs earlier, so the result of AddKotaWorld has to be in
    // refs.world by now.
    kos.worldTime = refs.world.clock;
    BuildKosUi(e, hud, canvas, kos);
    out.kos = &kos;

    // Stays null when there is no motorcycle; the workshop panel is still built and receives that
    // null.
    MotorUpgrades* upgrades = nullptr;
    if (refs.motor.root) {
        upgrades = &refs.motor.root->AddComponent<MotorUpgrades>();
        upgrades->movement = refs.motor.movement;
        upgrades->tank = refs.motor.tank;
    }
    BengkelManager& bengkel = services.AddComponent<BengkelManager>();
    bengkel.statMotor = refs.motor.status;
    BuildBengkelUi(e, hud, canvas, bengkel, upgrades);
    out.bengkel = &bengkel;

    if (GameManager* game = ui.gameManager) {
        game->bengkelManager = &bengkel;
        game->bankManager = &bank;
        game->kosManager = &kos;
    }

    AddServiceMarkers(e, refs);
    if (refs.player.root) {
        // Without a player object no collider is added and out.playerCollider stays null.
        out.playerCollider = &refs.player.root->AddComponent<PlayerCollider>();
        out.playerCollider->naikMotor = refs.player.naikMotor;
    }
    return out;
}

}  // namespace narik
