/*
 * Lays out the rent card and its not-enough-money notice, and connects them to KosManager in both
 * directions. The text labels are stored in the manager's own fields for it to fill, so they start
 * empty; the two buttons call back into the manager. No amounts are worked out here.
 */
#include "scenes/kota/KosUi.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/kota/ServicePanels.h"
#include "services/KosManager.h"
#include "ui/Widgets.h"

namespace narik {

namespace {

using namespace ui;

constexpr Vec2 kPanelSize{860, 660};

// One left-aligned row of the bill. `top` counts downwards from the card's top edge, hence the
// minus sign; the width leaves 60 on either side, 860 - 120 = 740.
Text& Line(Engine& e, RectTransform& card, const std::string& name, float top, float size, Color color,
           FontStyle style = FontStyle::Normal) {
    return LabelAt(e, name, card, {0, 1}, {60, -top}, {kPanelSize.x - 120, 48}, "", size, color,
                   TextAnchor::MiddleLeft, style);
}

}  // namespace

void BuildKosUi(Engine& e, RectTransform& hudRoot, CanvasManager& canvas, KosManager& kos) {
    const service_ui::Card main =
        service_ui::MainCard(e, hudRoot, canvas, EnumIconType::BuKos, "PanelIbuKos", kPanelSize,
                             std::string(kIconHome) + "  Ibu Kos", kKos, kKosDark);
    RectTransform& card = *main.card;
    // The tinted box is made before the rows because they are its siblings, not its children, and
    // would otherwise be covered by it. It spans 132 to 382 below the card's top, so the rows at
    // 150, 206 and 286 fall inside and the due date at 404 sits beneath.
    RectTransform& bill = Place(e, "Rincian", card, {0.5f, 1}, {0, -132}, {kPanelSize.x - 80, 250});
    Fill(bill, kKosSoft, 24);
    kos.textBiayaKos = &Line(e, card, "TextBiayaKos", 150, 34, kInk);
    kos.textPersenDenda = &Line(e, card, "TextPersenDenda", 206, 34, kInk);
    RectTransform& rule = Place(e, "Garis", card, {0.5f, 1}, {0, -266}, {kPanelSize.x - 160, 3});
    Fill(rule, kKos).raycastTarget = false;
    kos.textTotalBiaya = &Line(e, card, "TextTotalBiaya", 286, 40, kKosDark, FontStyle::Bold);
    // Shares the total's row, anchored to the right edge.
    kos.textStatus = &LabelAt(e, "TextStatus", card, {1, 1}, {-60, -286}, {300, 48}, "", 32, kKosDark,
                              TextAnchor::MiddleRight, FontStyle::Bold);
    kos.textJatuhTempo = &LabelAt(e, "TextJatuhTempo", card, {0.5f, 1}, {0, -404}, {kPanelSize.x - 80, 44},
                                  "", 28, kMuted, TextAnchor::MiddleCenter);
    // The listeners keep this raw pointer after the function returns, so `kos` has to be alive
    // whenever a button is pressed.
    KosManager* k = &kos;
    Button& bayar = MakeButton(e, card, "TombolBayarKos", {0.5f, 0}, {-170, 40}, {300, 96},
                               std::string(kIconCheck) + "  Bayar", kKos);
    bayar.onClick.AddListener(k, "KosManager.BayarKos", [k] { k->BayarKos(); });
    Button& iklan = MakeButton(e, card, "TombolIklanKos", {0.5f, 0}, {170, 40}, {300, 96},
                               std::string(kIconPlay) + "  Tonton Iklan", kAmber);
    iklan.onClick.AddListener(k, "KosManager.NontonIklan", [k] { k->NontonIklan(); });
    service_ui::SaldoKurang(e, hudRoot, canvas, EnumIconType::BuKos, "SaldoKurangIbuKos",
                            "Uangmu belum cukup untuk membayar kos. Sisakan lebih dari totalnya, ya!", kKos);
}

}  // namespace narik
