/*
 * Lays out the food stall's menu as one card with a row per entry of kWartegMenu, plus the notice
 * for too little money. BuildWartegUi sizes the card from the number of dishes, creates it through
 * MainCard and then has BuildRow add each row to it. Each row carries an ItemWarteg with the
 * dish's data and pointers to its texts and button, and warteg.listItem collects these in menu
 * order.
 */
#include "scenes/kota/WartegUi.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/kota/ServicePanels.h"
#include "services/ItemWarteg.h"
#include "services/WartegManager.h"
#include "ui/Widgets.h"

namespace narik {

namespace {

using namespace ui;

constexpr float kRowHeight = 92.f;
constexpr float kRowGap = 10.f;
constexpr float kListTop = 128.f;
constexpr float kWidth = 960.f;

ItemWarteg& BuildRow(Engine& e, RectTransform& card, const WartegDish& dish, int index) {
    // Each row takes 92 + 10 = 102 units, so the row at index 2 starts at 128 + 2 * 102 = 332
    // below the card's top.
    const float top = kListTop + static_cast<float>(index) * (kRowHeight + kRowGap);
    RectTransform& row = Row(e, "Menu" + std::to_string(index), card, top, kRowHeight, 40);
    Fill(row, kCardSoft, 20);
    ItemWarteg& item = row.gameObject().AddComponent<ItemWarteg>();
    item.name = dish.name;
    item.price = dish.price;
    item.stamina = dish.stamina;
    LabelAt(e, "Ikon", row, {0, 0.5f}, {24, 0}, {56, 56}, kIconCutlery, 34, kWarteg,
            TextAnchor::MiddleCenter);
    item.textName = &LabelAt(e, "Nama", row, {0, 0.5f}, {96, 0}, {280, 60}, "", 34, kInk,
                             TextAnchor::MiddleLeft, FontStyle::Bold);
    RectTransform& badge = Place(e, "Stamina", row, {0, 0.5f}, {390, 0}, {120, 56});
    Fill(badge, kWartegSoft, 28);
    item.textStamina = &LabelAt(e, "Teks", badge, {0.5f, 0.5f}, {0, 0}, {116, 52}, "", 30, kWartegDark,
                                TextAnchor::MiddleCenter, FontStyle::Bold);
    // The 200 keeps the price clear of the buy button, which takes 176 + 12 = 188 from the row's
    // right edge.
    item.textPrice =
        &LabelAt(e, "Harga", row, {1, 0.5f}, {-200, 0}, {160, 60}, "", 32, kInk, TextAnchor::MiddleRight);
    item.buttonBuy = &MakeButton(e, row, "TombolBeli", {1, 0.5f}, {-12, 0}, {176, 72}, "Beli", kWarteg);
    return item;
}

}  // namespace

void BuildWartegUi(Engine& e, RectTransform& hudRoot, CanvasManager& canvas, WartegManager& warteg) {
    const int dishes = static_cast<int>(std::size(kWartegMenu));
    // Six dishes give 128 + 6 * 102 + 30 = 770. A new dish in the table makes the card taller
    // without other changes.
    const float height = kListTop + static_cast<float>(dishes) * (kRowHeight + kRowGap) + 30.f;
    const service_ui::Card main =
        service_ui::MainCard(e, hudRoot, canvas, EnumIconType::Warteg, "PanelWarteg", {kWidth, height},
                             std::string(kIconCutlery) + "  Warteg", kWarteg, kWartegDark);
    for (int i = 0; i < dishes; ++i) warteg.listItem.push_back(&BuildRow(e, *main.card, kWartegMenu[i], i));
    // The returned object can be dropped, since SaldoKurang has already registered it under this
    // service.
    service_ui::SaldoKurang(e, hudRoot, canvas, EnumIconType::Warteg, "SaldoKurangWarteg",
                            "Uangmu tidak cukup untuk membeli makanan ini.", kWarteg);
}

}  // namespace narik
