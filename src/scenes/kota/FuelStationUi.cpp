/*
 * Builds the filling station's screen: the fuel gauge, the pump panel and the not-enough-money
 * notice. The builders collect pointers to their widgets in a FuelStationUi, and Wire then hands
 * these to the canvas registry, to BensinMotor and to NaikMotor and connects the buttons. Wire has
 * to run last, since it copies pointers that the builders set. All three roots start hidden. The
 * filling itself is BensinMotor's work, started and stopped by the listeners.
 */
#include "scenes/kota/FuelStationUi.h"

#include <string>

#include "core/CanvasManager.h"
#include "core/GameManager.h"
#include "motorcycle/BensinMotor.h"
#include "motorcycle/NaikMotor.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/HudMeter.h"
#include "ui/Widgets.h"

namespace narik {

namespace {

using namespace ui;

constexpr Vec2 kPanelSize{880, 640};
constexpr Vec2 kSaldoKurangSize{660, 360};

// The meter comes from the shared HUD helper; its root, bar and text are kept apart because Wire
// gives the root to NaikMotor and the other two to the tank.
void BuildGauge(Engine& e, RectTransform& hudRoot, FuelStationUi& ui) {
    HudMeter meter = BuildHudMeter(e, hudRoot, "BensinMotorUI", kHudBensinTop, kIconTint, kFuel);
    ui.gauge = meter.root;
    ui.gaugeBar = meter.bar;
    ui.gaugeText = meter.text;
    ui.gauge->SetActive(false);  // shown while riding
}

void BuildPump(Engine& e, RectTransform& card, FuelStationUi& ui) {
    // The 580 wide display is shifted 110 left of the middle, so it spans 40 to 620 of the card's
    // 880. The button beside it spans 640 to 840, which leaves a gap of 20 and equal margins of
    // 40.
    RectTransform& display = Place(e, "Pompa", card, {0.5f, 1}, {-110, -224}, {580, 180});
    Fill(display, kDisplay, 24);
    LabelAt(e, "LabelLiter", display, {0, 1}, {32, -16}, {240, 36}, "Liter", 26, kMuted);
    ui.terisi = &LabelAt(e, "Terisi", display, {0, 0}, {32, 24}, {240, 100}, "0", 64, kDisplayText,
                         TextAnchor::MiddleLeft, FontStyle::Bold);
    LabelAt(e, "LabelHarga", display, {0, 1}, {300, -16}, {250, 36}, "Harga (Rp)", 26, kMuted);
    ui.totalHarga = &LabelAt(e, "TotalHarga", display, {0, 0}, {300, 24}, {250, 100}, "0", 64, kDisplayText,
                             TextAnchor::MiddleLeft, FontStyle::Bold);
    ui.isi =
        &ButtonOn(e, Place(e, "TombolIsi", card, {1, 1}, {-40, -224}, {200, 180}),
                  std::string(kIconPlay) + "  Isi", ButtonLook{.color = kOk, .fontSize = 40, .radius = 24});
    // Takes exactly the same place as the start button, so the two are meant to be shown in turn.
    // Whoever moves or resizes one has to do the same to the other.
    ui.stop = &ButtonOn(e, Place(e, "TombolStop", card, {1, 1}, {-40, -224}, {200, 180}),
                        std::string(kIconStop) + "  Stop",
                        ButtonLook{.color = kFuel, .fontSize = 40, .radius = 24});
    // The pump starts at rest, so the start button is the one to see.
    ui.stop->gameObject().SetActive(false);
}

// Makes three buy-at-once buttons from kQuickLitres. The price captions are worked out here once,
// so a later change of tank.hargaPerLiter does not reach them; the tank needs its price before the
// panel is built.
void BuildQuickButtons(Engine& e, RectTransform& card, FuelStationUi& ui, const BensinMotor& tank) {
    LabelAt(e, "BeliCepat", card, {0, 1}, {40, -430}, {500, 40}, "Beli cepat", 30, kInk,
            TextAnchor::MiddleLeft, FontStyle::Bold);
    // The position in this list ties together the object name, the amount in kQuickLitres and the
    // tank field that Wire fills, so all three have to be reordered together.
    const char* names[3] = {"TombolVK", "TombolXK", "TombolXVK"};
    for (int i = 0; i < 3; ++i) {
        const int litres = kQuickLitres[i];
        // Multiplied first and cut to a whole amount afterwards, so a fraction in the price per
        // litre is lost once and not once per litre.
        const int price = format::TruncateToInt(static_cast<float>(litres) * tank.hargaPerLiter);
        RectTransform& rt =
            Place(e, names[i], card, {0, 0}, {40.f + static_cast<float>(i) * 276.f, 40}, {248, 120});
        Fill(rt, kFuelSoft, 24);
        ui.quick[i] = &rt.gameObject().AddComponent<Button>();
        LabelAt(e, "Liter", rt, {0.5f, 1}, {0, -12}, {230, 52}, std::to_string(litres) + " Liter", 38,
                kFuelDark, TextAnchor::MiddleCenter, FontStyle::Bold);
        LabelAt(e, "Harga", rt, {0.5f, 0}, {0, 12}, {230, 44}, GameManager::ConvertStringMoney(price), 30,
                kInk, TextAnchor::MiddleCenter);
    }
}

void BuildPanel(Engine& e, RectTransform& hudRoot, FuelStationUi& ui, const BensinMotor& tank) {
    RectTransform& card =
        HeaderCard(e, "PanelSPBU", hudRoot, kPanelSize, std::string(kIconTint) + "  SPBU", kFuel);
    ui.panel = &card.gameObject();
    RectTransform& close = Place(e, "TombolTutup", card, {1, 1}, {-26, -18}, {68, 68});
    // This is the white disc behind the cross, not the cross itself, and it is what the tank
    // receives as closeButtonIcon.
    ui.closeIcon = &Fill(close, Color::White(), 34);
    ui.close = &close.gameObject().AddComponent<Button>();
    Label(e, close, kIconClose, 34, kFuelDark, TextAnchor::MiddleCenter);

    // Read once at build time, like the prices on the quick buttons.
    const int perLitre = format::TruncateToInt(tank.hargaPerLiter);
    LabelAt(e, "HargaPerLiter", card, {0, 1}, {40, -122}, {420, 40},
            GameManager::ConvertStringMoney(perLitre) + " / liter", 28, kMuted);
    RectTransform& balance = Place(e, "BarisSaldo", card, {1, 1}, {-40, -118}, {360, 48});
    LabelAt(e, "Label", balance, {0, 0.5f}, {0, 0}, {150, 48}, std::string(kIconMoney) + "  Saldo", 30, kInk);
    ui.saldo = &LabelAt(e, "SaldoSPBU", balance, {1, 0.5f}, {0, 0}, {210, 48}, "0", 34, kInk,
                        TextAnchor::MiddleRight, FontStyle::Bold);
    BuildPump(e, card, ui);
    BuildQuickButtons(e, card, ui, tank);
    ui.panel->SetActive(false);
}

// Built after the panel on the same root, so the dimmed layer lies over the station. The card is a
// child of that layer, and switching the layer off hides both.
void BuildSaldoKurang(Engine& e, RectTransform& hudRoot, FuelStationUi& ui) {
    RectTransform& dim = Stretch(e, "SaldoKurangSPBU", hudRoot);
    Fill(dim, kDim);  // takes the touches off the station behind it until read
    ui.saldoKurang = &dim.gameObject();
    RectTransform& card =
        HeaderCard(e, "Kartu", dim, kSaldoKurangSize, std::string(kIconMoney) + "  Saldo Tidak Cukup", kFuel);
    LabelAt(e, "Pesan", card, {0.5f, 1}, {0, -124}, {kSaldoKurangSize.x - 80, 100},
            "Uangmu tidak cukup untuk membeli bensin. Selesaikan orderan dulu, ya!", 30, kInk,
            TextAnchor::MiddleCenter);
    ui.saldoKurangOk = &ButtonOn(e, Place(e, "TombolOke", card, {0.5f, 0}, {0, 32}, {260, 96}), "Oke",
                                 ButtonLook{.color = kFuel, .fontSize = 36, .radius = 24});
    ui.saldoKurang->SetActive(false);
}

void Wire(FuelStationUi& ui, CanvasManager& canvas, BensinMotor& tank, NaikMotor& naikMotor) {
    // Both objects are filed under MiniFuel and differ in the second key. The close listeners
    // below have to use the same pairs, or SetPanel would address another entry.
    canvas.arrayPanel.push_back({EnumIconType::MiniFuel, EnumPanelUI::Utama, ui.panel});
    canvas.arrayPanel.push_back({EnumIconType::MiniFuel, EnumPanelUI::SaldoKurang, ui.saldoKurang});
    tank.bensinBar = ui.gaugeBar;
    tank.bensinText = ui.gaugeText;
    tank.isiButton = ui.isi;
    tank.stopButton = ui.stop;
    tank.terisiText = ui.terisi;
    tank.totalHargaText = ui.totalHarga;
    tank.saldoText = ui.saldo;
    tank.closeButton = ui.close;
    // quick[] follows the order of kQuickLitres, so these three fields match the litres bound in
    // the loop below.
    tank.vK = ui.quick[0];
    tank.xK = ui.quick[1];
    tank.xvK = ui.quick[2];
    tank.closeButtonIcon = ui.closeIcon;
    naikMotor.bensinMotorUI = ui.gauge;

    // The listeners capture this pointer and not `ui`, which is a local of BuildFuelStationUi and
    // is gone once that returns. The tank and the canvas have to outlive the buttons.
    BensinMotor* t = &tank;
    ui.isi->onClick.AddListener(t, "BensinMotor.StartFilling", [t] { t->StartFilling(); });
    ui.stop->onClick.AddListener(t, "BensinMotor.StopFilling", [t] { t->StopFilling(); });
    for (int i = 0; i < 3; ++i) {
        // Copied into the lambda, so each button keeps its own amount.
        const int litres = kQuickLitres[i];
        ui.quick[i]->onClick.AddListener(t, "BensinMotor.IsiBensinPerLiterInstant",
                                         [t, litres] { t->IsiBensinPerLiterInstant(litres); });
    }
    CanvasManager* c = &canvas;
    // Closing goes through the canvas and not through SetActive on the object, so the canvas
    // handles the panel's closing.
    ui.close->onClick.AddListener(c, "CanvasManager.SetPanel",
                                  [c] { c->SetPanel(EnumIconType::MiniFuel, EnumPanelUI::Utama, false); });
    ui.saldoKurangOk->onClick.AddListener(c, "CanvasManager.SetPanel", [c] {
        c->SetPanel(EnumIconType::MiniFuel, EnumPanelUI::SaldoKurang, false);
    });
}

}  // namespace

// Order matters twice: the notice is built after the panel it has to cover, and Wire needs the
// pointers from all three builders. The result is returned by value and holds pointers to widgets
// in the scene.
FuelStationUi BuildFuelStationUi(Engine& engine, RectTransform& hudRoot, CanvasManager& canvas,
                                 BensinMotor& tank, NaikMotor& naikMotor) {
    FuelStationUi ui;
    BuildGauge(engine, hudRoot, ui);
    BuildPanel(engine, hudRoot, ui, tank);
    BuildSaldoKurang(engine, hudRoot, ui);
    Wire(ui, canvas, tank, naikMotor);
    return ui;
}

}  // namespace narik
