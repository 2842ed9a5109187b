/*
 * Builds the workshop's panel from two constant tables, one row per upgrade and one per service.
 * Each row carries its own item component, which gets the row's kind, price, widgets and a pointer
 * to BengkelManager, and is then added to the manager's list. Prices, marks and conditions are
 * left blank here for those components to show. BuildBengkelUi makes the tabs and pages first,
 * fills them from the tables, and last connects the tabs to the manager by index. The manager has
 * to outlive the rows and buttons, which hold plain pointers to it.
 */
#include "scenes/kota/BengkelUi.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/kota/ServicePanels.h"
#include "services/BengkelManager.h"
#include "services/ItemBengkelServis.h"
#include "services/ItemBengkelUpgrade.h"
#include "services/MotorUpgrades.h"
#include "ui/Widgets.h"

namespace narik {

namespace {

using namespace ui;

constexpr Vec2 kPanelSize{1120, 780};
constexpr float kTabsTop = 124.f;
constexpr float kPagesTop = 232.f;
constexpr int kMarks = 6;  // so a row's maximum is drawn from 3 to 5
// A level k + 1 costs this times k + 1.
constexpr int kUpgradeBasePrice = 10000;

// `name` and `effect` are display text. The percentages in `effect` are not used in any
// calculation here, so a change to an upgrade's real strength has to be repeated in the table by
// hand.
struct UpgradeRow {
    EnumUpgradeMotor kind;
    const char* name;
    const char* effect;
};
// Table order is the order on the page and in the manager's list. Five rows end at 4 * 98 + 88 =
// 480; a sixth would end at 578, more than the 780 - 232 = 548 that the card has below kPagesTop.
constexpr UpgradeRow kUpgradeRows[] = {
    {EnumUpgradeMotor::MaxSpeed, "Kecepatan", "+6% kecepatan puncak per level"},
    {EnumUpgradeMotor::Acceleration, "Akselerasi", "+10% tenaga mesin per level"},
    {EnumUpgradeMotor::Brake, "Rem", "+15% rem & grip ban per level"},
    {EnumUpgradeMotor::Handling, "Handling", "+15% kelincahan setang per level"},
    {EnumUpgradeMotor::FuelConsumption, "Irit Bensin", "-8% pemakaian bensin per level"},
};

// Unlike an upgrade, a service has one fixed price per row, taken straight from the table.
struct ServisRow {
    EnumServisMotor kind;
    const char* name;
    const char* icon;
    int price;
};
// Three rows end at 2 * 138 + 120 = 396, so there is height left for one more.
constexpr ServisRow kServisRows[] = {
    {EnumServisMotor::Mesin, "Mesin", kIconCog, 30000},
    {EnumServisMotor::Oli, "Oli", kIconTint, 20000},
    {EnumServisMotor::Aki, "Aki", kIconBattery, 25000},
};

void BuildUpgradeRow(Engine& e, RectTransform& page, const UpgradeRow& entry, int index,
                     BengkelManager& bengkel, MotorUpgrades* upgrades) {
    constexpr float kHeight = 88.f;
    // Rows are 98 apart, the 88 height plus a gap of 10. The object's name comes from the enum
    // through Name(), while the player sees entry.name.
    RectTransform& row =
        Row(e, "Upgrade" + std::string(Name(entry.kind)), page, static_cast<float>(index) * 98.f, kHeight, 0);
    Fill(row, kCardSoft, 20);
    ItemBengkelUpgrade& item = row.gameObject().AddComponent<ItemBengkelUpgrade>();
    item.typeUpgrade = entry.kind;
    item.tempPrice = kUpgradeBasePrice;
    // Stored as given and not checked here, so a null passed to BuildBengkelUi ends up in every
    // upgrade row.
    item.motorUpgrades = upgrades;
    item.bengkelManager = &bengkel;
    LabelAt(e, "Nama", row, {0, 1}, {24, -8}, {300, 44}, entry.name, 32, kInk, TextAnchor::MiddleLeft,
            FontStyle::Bold);
    LabelAt(e, "Efek", row, {0, 0}, {24, 6}, {370, 34}, entry.effect, 22, kMuted);
    // The marks sit on a dark strip, like a gauge: lit, still to buy, locked.
    RectTransform& strip = Place(e, "Level", row, {0, 0.5f}, {410, 0}, {kMarks * 52.f + 16.f, 56});
    // The strip is 6 * 52 + 16 = 328 wide. Marks start at 12 and the last ends at 12 + 5 * 52 + 44
    // = 316, which leaves the same 12 on the right.
    Fill(strip, kDisplay, 16);
    for (int i = 0; i < kMarks; ++i) {
        RectTransform& mark =
            Place(e, "Poin" + std::to_string(i), strip, {0, 0.5f}, {12.f + i * 52.f, 0}, {44, 32});
        Image& image = Fill(mark, Color::White(), 8);
        // Marks are for looking at and should not catch touches.
        image.raycastTarget = false;
        // Added from left to right, so a mark's index in the list is its position on the strip.
        item.listImagePoin.push_back(&image);
    }
    RectTransform& buy = Place(e, "TombolUpgrade", row, {1, 0.5f}, {-12, 0}, {250, 72});
    Text* caption = nullptr;
    // The button starts without a caption, and ButtonOn hands its text back through the last
    // argument. That text becomes the price label, so it can be set only after this call.
    item.buttonUpgrade =
        &ButtonOn(e, buy, "", ButtonLook{.color = kBengkel, .fontSize = 30, .radius = 20}, &caption);
    item.textPrice = caption;
    bengkel.listItemUpgrade.push_back(&item);
}

void BuildServisRow(Engine& e, RectTransform& page, const ServisRow& entry, int index,
                    BengkelManager& bengkel) {
    constexpr float kHeight = 120.f;
    // Steps of 138 are the 120 height plus a gap of 18.
    RectTransform& row =
        Row(e, "Servis" + std::string(entry.name), page, static_cast<float>(index) * 138.f, kHeight, 0);
    Fill(row, kCardSoft, 20);
    ItemBengkelServis& item = row.gameObject().AddComponent<ItemBengkelServis>();
    item.typeServis = entry.kind;
    item.priceServis = entry.price;
    item.bengkelManager = &bengkel;
    RectTransform& badge = Place(e, "Ikon", row, {0, 0.5f}, {24, 0}, {80, 80});
    Fill(badge, kBengkelSoft, 40);
    Label(e, badge, entry.icon, 40, kBengkelDark, TextAnchor::MiddleCenter);
    LabelAt(e, "Nama", row, {0, 0.5f}, {124, 22}, {200, 48}, entry.name, 34, kInk, TextAnchor::MiddleLeft,
            FontStyle::Bold);
    Slider& slider = MakeSlider(e, row, "Kondisi", {-20, -28}, 420, false);
    // The condition is shown on a scale up to 100 in whole steps, matching a percentage.
    slider.maxValue = 100.f;
    slider.wholeNumbers = true;
    item.sliderStatus = &slider;
    item.textStatus = &LabelAt(e, "Persen", row, {0, 0.5f}, {124, -24}, {200, 44}, "", 30, kMuted);
    RectTransform& fix = Place(e, "TombolServis", row, {1, 0.5f}, {-16, 0}, {250, 84});
    Text* caption = nullptr;
    // As in the upgrade row, the empty caption comes back through the pointer and serves as the
    // price text.
    item.buttonServis =
        &ButtonOn(e, fix, "", ButtonLook{.color = kBengkel, .fontSize = 30, .radius = 24}, &caption);
    // A repaired row's button stays readable, only paler.
    item.buttonServis->colors.disabled = Color{1, 1, 1, 0.55f};
    item.textButtonPrice = caption;
    bengkel.listItemServis.push_back(&item);
}

}  // namespace

void BuildBengkelUi(Engine& e, RectTransform& hudRoot, CanvasManager& canvas, BengkelManager& bengkel,
                    MotorUpgrades* upgrades) {
    const service_ui::Card main =
        service_ui::MainCard(e, hudRoot, canvas, EnumIconType::Bengkel, "PanelBengkel", kPanelSize,
                             std::string(kIconWrench) + "  Bengkel", kBengkel, kBengkelDark);
    RectTransform& card = *main.card;
    // Upgrades are page 0 and services page 1; the panel list below must follow the same order,
    // because ChangePanel gets the tab's index.
    bengkel.listButtonKategori = service_ui::Tabs(e, card, kTabsTop, {"Upgrade", "Servis"}, kBengkelDark);
    RectTransform& upgradePage = service_ui::Page(e, card, "HalamanUpgrade", kPagesTop);
    RectTransform& servisPage = service_ui::Page(e, card, "HalamanServis", kPagesTop);
    bengkel.listPanelKategori = {&upgradePage.gameObject(), &servisPage.gameObject()};
    // The loops take their length from the tables, so a new entry gets its row with no change
    // here.
    for (int i = 0; i < static_cast<int>(std::size(kUpgradeRows)); ++i)
        BuildUpgradeRow(e, upgradePage, kUpgradeRows[i], i, bengkel, upgrades);
    for (int i = 0; i < static_cast<int>(std::size(kServisRows)); ++i)
        BuildServisRow(e, servisPage, kServisRows[i], i, bengkel);
    BengkelManager* b = &bengkel;
    for (std::size_t i = 0; i < bengkel.listButtonKategori.size(); ++i) {
        // Copied into the lambda, so each tab keeps its own page number after the loop has moved
        // on.
        const int page = static_cast<int>(i);
        bengkel.listButtonKategori[i]->onClick.AddListener(b, "BengkelManager.ChangePanel",
                                                           [b, page] { b->ChangePanel(page); });
    }
    // Shares the Bengkel icon type with the main card; one notice serves both pages, as its text
    // says.
    service_ui::SaldoKurang(e, hudRoot, canvas, EnumIconType::Bengkel, "SaldoKurangBengkel",
                            "Uangmu tidak cukup untuk servis atau upgrade ini.", kBengkel);
}

}  // namespace narik
