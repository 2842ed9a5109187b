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

namespace narik {

namespace {

using namespace icons;

// The station's own colour, the red of its canopy.
constexpr Color kFuel = Color::Hex(0xD8362F);
constexpr Color kFuelDark = Color::Hex(0xA8241F);
constexpr Color kFuelSoft = Color::Hex(0xFBE3E1);
constexpr Color kCard = Color::Hex(0xFFFFFF);
constexpr Color kInk = Color::Hex(0x24323A);
constexpr Color kMuted = Color::Hex(0x7B8A90);
constexpr Color kDisplay = Color::Hex(0x1F2A30);
constexpr Color kDisplayText = Color::Hex(0x7CF29A);
constexpr Color kOk = Color::Hex(0x1E9E5A);
constexpr Color kDim{0.f, 0.f, 0.f, 0.45f};

constexpr Vec2 kPanelSize{880, 640};
constexpr Vec2 kSaldoKurangSize{660, 360};

struct Kit {
    Engine& e;

    RectTransform& Place(RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
        RectTransform& rt = RectTransform::Create(e, name, &parent);
        rt.AnchorAt(anchor, pos, size);
        return rt;
    }
    RectTransform& Stretch(RectTransform& parent, const std::string& name, float l = 0, float b = 0,
                           float r = 0, float t = 0) {
        RectTransform& rt = RectTransform::Create(e, name, &parent);
        rt.Stretch(l, b, r, t);
        return rt;
    }
    Image& Fill(RectTransform& rt, Color color, float radius = 0.f, bool shadow = false) {
        Image& image = rt.gameObject().AddComponent<Image>();
        image.color = color;
        image.cornerRadius = radius;
        image.shadow.enabled = shadow;
        return image;
    }
    Text& Label(RectTransform& parent, const std::string& text, float size, Color color,
                TextAnchor align = TextAnchor::MiddleLeft, FontStyle style = FontStyle::Normal) {
        Text& t = Stretch(parent, "Text").gameObject().AddComponent<Text>();
        t.text = text;
        t.fontSize = size;
        t.color = color;
        t.alignment = align;
        t.fontStyle = style;
        t.raycastTarget = false;
        return t;
    }
    Text& LabelAt(RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                  const std::string& text, float fontSize, Color color,
                  TextAnchor align = TextAnchor::MiddleLeft, FontStyle style = FontStyle::Normal) {
        return Label(Place(parent, name, anchor, pos, size), text, fontSize, color, align, style);
    }
    Button& MakeButton(RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                       const std::string& caption, Color color, float fontSize = 36) {
        RectTransform& rt = Place(parent, name, anchor, pos, size);
        Fill(rt, color, 24, true).shadow.offset = {0, -4};
        Button& button = rt.gameObject().AddComponent<Button>();
        Label(rt, caption, fontSize, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold);
        return button;
    }
    // A centred card with a coloured header carrying the title.
    RectTransform& Card(RectTransform& parent, const std::string& name, Vec2 size, const std::string& title) {
        RectTransform& card = Place(parent, name, {0.5f, 0.5f}, {0, 0}, size);
        Fill(card, kCard, 32, true).shadow.softness = 24;
        RectTransform& head = Place(card, "Judul", {0.5f, 1}, {0, 0}, {size.x, 104});
        Fill(head, kFuel, 32);
        // Square off the header's lower corners against the card.
        Fill(Place(head, "Bawah", {0.5f, 0}, {0, 0}, {size.x, 32}), kFuel);
        LabelAt(head, "Teks", {0, 0.5f}, {40, 0}, {size.x - 160, 72}, title, 44, Color::White(),
                TextAnchor::MiddleLeft, FontStyle::Bold);
        return card;
    }
};

void BuildGauge(Kit& k, RectTransform& hudRoot, FuelStationUi& ui) {
    HudMeter meter = BuildHudMeter(k.e, hudRoot, "BensinMotorUI", kHudBensinTop, kIconTint, kFuel);
    ui.gauge = meter.root;
    ui.gaugeBar = meter.bar;
    ui.gaugeText = meter.text;
    ui.gauge->SetActive(false);  // shown while riding
}

void BuildPump(Kit& k, RectTransform& card, FuelStationUi& ui) {
    RectTransform& display = k.Place(card, "Pompa", {0.5f, 1}, {-110, -224}, {580, 180});
    k.Fill(display, kDisplay, 24);
    k.LabelAt(display, "LabelLiter", {0, 1}, {32, -16}, {240, 36}, "Liter", 26, kMuted);
    ui.terisi = &k.LabelAt(display, "Terisi", {0, 0}, {32, 24}, {240, 100}, "0", 64, kDisplayText,
                           TextAnchor::MiddleLeft, FontStyle::Bold);
    k.LabelAt(display, "LabelHarga", {0, 1}, {300, -16}, {250, 36}, "Harga (Rp)", 26, kMuted);
    ui.totalHarga = &k.LabelAt(display, "TotalHarga", {0, 0}, {300, 24}, {250, 100}, "0", 64, kDisplayText,
                               TextAnchor::MiddleLeft, FontStyle::Bold);
    ui.isi = &k.MakeButton(card, "TombolIsi", {1, 1}, {-40, -224}, {200, 180},
                           std::string(kIconPlay) + "  Isi", kOk, 40);
    ui.stop = &k.MakeButton(card, "TombolStop", {1, 1}, {-40, -224}, {200, 180},
                            std::string(kIconStop) + "  Stop", kFuel, 40);
    ui.stop->gameObject().SetActive(false);
}

void BuildQuickButtons(Kit& k, RectTransform& card, FuelStationUi& ui, const BensinMotor& tank) {
    k.LabelAt(card, "BeliCepat", {0, 1}, {40, -430}, {500, 40}, "Beli cepat", 30, kInk,
              TextAnchor::MiddleLeft, FontStyle::Bold);
    const char* names[3] = {"TombolVK", "TombolXK", "TombolXVK"};
    for (int i = 0; i < 3; ++i) {
        const int litres = kQuickLitres[i];
        const int price = format::TruncateToInt(static_cast<float>(litres) * tank.hargaPerLiter);
        RectTransform& rt =
            k.Place(card, names[i], {0, 0}, {40.f + static_cast<float>(i) * 276.f, 40}, {248, 120});
        k.Fill(rt, kFuelSoft, 24);
        ui.quick[i] = &rt.gameObject().AddComponent<Button>();
        k.LabelAt(rt, "Liter", {0.5f, 1}, {0, -12}, {230, 52}, std::to_string(litres) + " Liter", 38,
                  kFuelDark, TextAnchor::MiddleCenter, FontStyle::Bold);
        k.LabelAt(rt, "Harga", {0.5f, 0}, {0, 12}, {230, 44}, GameManager::ConvertStringMoney(price), 30,
                  kInk, TextAnchor::MiddleCenter);
    }
}

void BuildPanel(Kit& k, RectTransform& hudRoot, FuelStationUi& ui, const BensinMotor& tank) {
    RectTransform& card = k.Card(hudRoot, "PanelSPBU", kPanelSize, std::string(kIconTint) + "  SPBU");
    ui.panel = &card.gameObject();
    RectTransform& close = k.Place(card, "TombolTutup", {1, 1}, {-26, -18}, {68, 68});
    ui.closeIcon = &k.Fill(close, Color::White(), 34);
    ui.close = &close.gameObject().AddComponent<Button>();
    k.Label(close, kIconClose, 34, kFuelDark, TextAnchor::MiddleCenter);

    const int perLitre = format::TruncateToInt(tank.hargaPerLiter);
    k.LabelAt(card, "HargaPerLiter", {0, 1}, {40, -122}, {420, 40},
              GameManager::ConvertStringMoney(perLitre) + " / liter", 28, kMuted);
    RectTransform& balance = k.Place(card, "BarisSaldo", {1, 1}, {-40, -118}, {360, 48});
    k.LabelAt(balance, "Label", {0, 0.5f}, {0, 0}, {150, 48}, std::string(kIconMoney) + "  Saldo", 30, kInk);
    ui.saldo = &k.LabelAt(balance, "SaldoSPBU", {1, 0.5f}, {0, 0}, {210, 48}, "0", 34, kInk,
                          TextAnchor::MiddleRight, FontStyle::Bold);
    BuildPump(k, card, ui);
    BuildQuickButtons(k, card, ui, tank);
    ui.panel->SetActive(false);
}

void BuildSaldoKurang(Kit& k, RectTransform& hudRoot, FuelStationUi& ui) {
    RectTransform& dim = k.Stretch(hudRoot, "SaldoKurangSPBU");
    k.Fill(dim, kDim);  // takes the touches off the station behind it until read
    ui.saldoKurang = &dim.gameObject();
    RectTransform& card =
        k.Card(dim, "Kartu", kSaldoKurangSize, std::string(kIconMoney) + "  Saldo Tidak Cukup");
    k.LabelAt(card, "Pesan", {0.5f, 1}, {0, -124}, {kSaldoKurangSize.x - 80, 100},
              "Uangmu tidak cukup untuk membeli bensin. Selesaikan orderan dulu, ya!", 30, kInk,
              TextAnchor::MiddleCenter);
    ui.saldoKurangOk = &k.MakeButton(card, "TombolOke", {0.5f, 0}, {0, 32}, {260, 96}, "Oke", kFuel);
    ui.saldoKurang->SetActive(false);
}

void Wire(FuelStationUi& ui, CanvasManager& canvas, BensinMotor& tank, NaikMotor& naikMotor) {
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
    tank.vK = ui.quick[0];
    tank.xK = ui.quick[1];
    tank.xvK = ui.quick[2];
    tank.closeButtonIcon = ui.closeIcon;
    naikMotor.bensinMotorUI = ui.gauge;

    BensinMotor* t = &tank;
    ui.isi->onClick.AddListener(t, "BensinMotor.StartFilling", [t] { t->StartFilling(); });
    ui.stop->onClick.AddListener(t, "BensinMotor.StopFilling", [t] { t->StopFilling(); });
    for (int i = 0; i < 3; ++i) {
        const int litres = kQuickLitres[i];
        ui.quick[i]->onClick.AddListener(t, "BensinMotor.IsiBensinPerLiterInstant",
                                         [t, litres] { t->IsiBensinPerLiterInstant(litres); });
    }
    CanvasManager* c = &canvas;
    ui.close->onClick.AddListener(c, "CanvasManager.SetPanel",
                                  [c] { c->SetPanel(EnumIconType::MiniFuel, EnumPanelUI::Utama, false); });
    ui.saldoKurangOk->onClick.AddListener(c, "CanvasManager.SetPanel", [c] {
        c->SetPanel(EnumIconType::MiniFuel, EnumPanelUI::SaldoKurang, false);
    });
}

}  // namespace

FuelStationUi BuildFuelStationUi(Engine& engine, RectTransform& hudRoot, CanvasManager& canvas,
                                 BensinMotor& tank, NaikMotor& naikMotor) {
    FuelStationUi ui;
    Kit k{engine};
    BuildGauge(k, hudRoot, ui);
    BuildPanel(k, hudRoot, ui, tank);
    BuildSaldoKurang(k, hudRoot, ui);
    Wire(ui, canvas, tank, naikMotor);
    return ui;
}

}  // namespace narik
