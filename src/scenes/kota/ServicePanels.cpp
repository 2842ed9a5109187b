/*
 * Assembles the shared parts of the service panels and wires them to the canvas registry. MainCard
 * and SaldoKurang each push an entry of service, panel kind and object into arrayPanel, and their
 * buttons later call SetPanel with the same service and kind, so the pair is what ties a button to
 * its panel. Both leave their panel inactive. Tabs, Page and AmountEntry only fill a card that
 * already exists and hand back pointers or references, leaving behaviour to the caller.
 */
#include "scenes/kota/ServicePanels.h"

#include "core/CanvasManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/PanelEaseIn.h"
#include "ui/Widgets.h"

namespace narik::service_ui {

using namespace ui;

namespace {
constexpr Vec2 kSaldoKurangSize{660, 360};
constexpr float kTabHeight = 84.f;
}  // namespace

Card MainCard(Engine& e, RectTransform& hudRoot, CanvasManager& canvas, EnumIconType service,
              const std::string& name, Vec2 size, const std::string& title, Color accent, Color accentDark) {
    Card out;
    RectTransform& card = HeaderCard(e, name, hudRoot, size, title, accent);
    out.card = &card;
    out.close = &CloseButton(e, card, "TombolTutup", accentDark);
    Text& saldo = LabelAt(e, "Saldo", card, {1, 1}, {-120, -28}, {420, 48}, "Saldo: Rp.0", 30, Color::White(),
                          TextAnchor::MiddleRight, FontStyle::Bold);
    // The registry holds the label by pointer, so the label has to live as long as the registry
    // uses it.
    canvas.allTextSaldo.push_back(&saldo);
    canvas.arrayPanel.push_back({service, EnumPanelUI::Utama, &card.gameObject()});
    CanvasManager* c = &canvas;
    // Captures the registry pointer and the service by value, because the click comes long after
    // this function's locals are gone.
    out.close->onClick.AddListener(c, "CanvasManager.SetPanel",
                                   [c, service] { c->SetPanel(service, EnumPanelUI::Utama, false); });
    card.gameObject().AddComponent<PanelEaseIn>();
    card.gameObject().SetActive(false);
    return out;
}

GameObject& SaldoKurang(Engine& e, RectTransform& hudRoot, CanvasManager& canvas, EnumIconType service,
                        const std::string& name, const std::string& message, Color accent) {
    // The dimmer keeps the touches off the panel behind it until the notice is read.
    RectTransform& dim = Dimmer(e, name, hudRoot);
    // The card is a child of the dimmer, so switching the dimmer alone shows or hides both; that
    // is why the dimmer, not the card, is registered and returned.
    RectTransform& card = HeaderCard(e, "Kartu", dim, kSaldoKurangSize,
                                     std::string(kIconMoney) + "  Saldo Tidak Cukup", accent);
    LabelAt(e, "Pesan", card, {0.5f, 1}, {0, -124}, {kSaldoKurangSize.x - 80, 100}, message, 30, kInk,
            TextAnchor::MiddleCenter);
    card.gameObject().AddComponent<PanelEaseIn>();
    Button& ok = MakeButton(e, card, "TombolOke", {0.5f, 0}, {0, 32}, {260, 96}, "Oke", accent);
    CanvasManager* c = &canvas;
    ok.onClick.AddListener(c, "CanvasManager.SetPanel",
                           [c, service] { c->SetPanel(service, EnumPanelUI::SaldoKurang, false); });
    canvas.arrayPanel.push_back({service, EnumPanelUI::SaldoKurang, &dim.gameObject()});
    dim.gameObject().SetActive(false);
    return dim.gameObject();
}

std::vector<Button*> Tabs(Engine& e, RectTransform& card, float top, const std::vector<std::string>& captions,
                          Color accent) {
    std::vector<Button*> tabs;
    // The tabs share the card's width less 40 on each side: three captions on a card 960 wide get
    // (960 - 80) / 3, about 293 each. With no captions the loop never runs and the list comes back
    // empty.
    const float width = (card.sizeDelta.x - 80.f) / static_cast<float>(captions.size());
    for (std::size_t i = 0; i < captions.size(); ++i) {
        RectTransform& rt = Place(e, "Tab" + captions[i], card, {0, 1},
                                  {40.f + width * static_cast<float>(i), -top}, {width, kTabHeight});
        Fill(rt, kCardSoft);
        Button& tab = rt.gameObject().AddComponent<Button>();
        LabelAt(e, "Teks", rt, {0.5f, 0.5f}, {0, 4}, {width - 16, kTabHeight - 16}, captions[i], 32, accent,
                TextAnchor::MiddleCenter, FontStyle::Bold);
        // The tab's state shows in its underline alone: hidden while it can be pressed, full under
        // the page that is open (the one tab that cannot).
        RectTransform& line = Place(e, "Garis", rt, {0.5f, 0}, {0, 0}, {width, 8});
        Image& underline = Fill(line, accent);
        underline.raycastTarget = false;
        // The button tints the underline instead of the tab's background, which keeps its soft
        // colour in every state.
        tab.SetTargetGraphic(&underline);
        tab.colors.normal = Color::Clear();
        tab.colors.pressed = Color{1, 1, 1, 0.5f};
        tab.colors.disabled = Color::White();
        // Tabs are returned in caption order, so a caller can match them to its pages by index.
        tabs.push_back(&tab);
    }
    return tabs;
}

// The 40 insets line up with the margin that Tabs leaves at each side of the card.
RectTransform& Page(Engine& e, RectTransform& card, const std::string& name, float top) {
    return Stretch(e, name, card, 40, 32, 40, top);
}

// Stacks three parts downwards from pos: the caption fills 0 to 40, the box 44 to 128 and the
// message 132 to 168. A caller placing something beneath must therefore leave at least 168 units.
AmountBox AmountEntry(Engine& e, RectTransform& page, const std::string& name, Vec2 pos, float width,
                      const std::string& caption, Color accent) {
    AmountBox out;
    LabelAt(e, name + "Label", page, {0, 1}, pos, {width, 40}, caption, 28, kMuted);
    RectTransform& box = Place(e, name, page, {0, 1}, {pos.x, pos.y - 44}, {width, 84});
    Image& face = Fill(box, kCardSoft, 20);
    face.shadow.softness = 0;
    RectTransform& edge = Place(e, "Garis", box, {0.5f, 0}, {0, 0}, {width - 24, 4});
    Fill(edge, accent).raycastTarget = false;
    out.field = &InputBoxOn(e, box, "0", 40);
    // The message starts empty but keeps its space, so showing a text later moves nothing.
    out.message =
        &LabelAt(e, name + "Pesan", page, {0, 1}, {pos.x, pos.y - 132}, {width, 36}, "", 26, kDanger);
    return out;
}

}  // namespace narik::service_ui
