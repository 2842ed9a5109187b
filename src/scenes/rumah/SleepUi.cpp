#include "scenes/rumah/SleepUi.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/FadeScreen.h"
#include "player/PlayerTidur.h"
#include "player/StaminaPlayer.h"
#include "scenes/rumah/RumahScene.h"
#include "scenes/templates/StaminaTemplate.h"
#include "world/WorldTime.h"

namespace narik {

namespace {

using namespace icons;

// The night's colours: the sleep panel wears a deep indigo.
constexpr Color kNight = Color::Hex(0x3B3F8F);
constexpr Color kNightSoft = Color::Hex(0xE4E5F6);
constexpr Color kCard = Color::Hex(0xFFFFFF);
constexpr Color kInk = Color::Hex(0x24323A);
constexpr Color kMuted = Color::Hex(0x7B8A90);
constexpr Color kTrack = Color::Hex(0xDCE3E1);
constexpr Color kFadeColour{0.02f, 0.02f, 0.06f, 0.f};  // starts clear

constexpr int kHudOrder = 20;
constexpr int kFadeOrder = 90;  // over every other screen
constexpr Vec2 kPanelSize{760, 520};

struct Kit {
    Engine& e;

    RectTransform& Place(RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
        RectTransform& rt = RectTransform::Create(e, name, &parent);
        rt.AnchorAt(anchor, pos, size);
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
        RectTransform& rt = RectTransform::Create(e, "Text", &parent);
        rt.Stretch();
        Text& t = rt.gameObject().AddComponent<Text>();
        t.text = text;
        t.fontSize = size;
        t.color = color;
        t.alignment = align;
        t.fontStyle = style;
        t.raycastTarget = false;
        return t;
    }
    Button& MakeButton(RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                       const std::string& caption, Color color) {
        RectTransform& rt = Place(parent, name, anchor, pos, size);
        Fill(rt, color, 28, true).shadow.offset = {0, -4};
        Button& button = rt.gameObject().AddComponent<Button>();
        Label(rt, caption, 38, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold);
        return button;
    }
};

WorldTime& EnsureClock(Engine& e) {
    if (WorldTime* clock = e.FindObjectOfType<WorldTime>(true)) return *clock;
    return e.CreateObject("WorldTime").AddComponent<WorldTime>();
}

Slider& HoursSlider(Kit& k, RectTransform& card) {
    RectTransform& rt = k.Place(card, "SliderTidur", {0.5f, 0}, {0, 170}, {620, 64});
    k.Fill(rt, Color::Clear());  // the whole row takes the finger
    RectTransform& track = k.Place(rt, "Track", {0.5f, 0.5f}, {0, 0}, {620, 18});
    k.Fill(track, kTrack, 9).raycastTarget = false;
    RectTransform& fill = RectTransform::Create(k.e, "Fill", &rt);
    fill.anchorMin = {0, 0.5f};
    fill.anchorMax = {0, 0.5f};
    fill.sizeDelta = {0, 18};
    k.Fill(fill, kNight, 9).raycastTarget = false;
    RectTransform& handle = k.Place(rt, "Handle", {0, 0.5f}, {0, 0}, {60, 60});
    handle.pivot = {0.5f, 0.5f};
    k.Fill(handle, kCard, 30, true).shadow.softness = 10;
    Slider& slider = rt.gameObject().AddComponent<Slider>();
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    slider.SetTargetGraphic(handle.gameObject().GetComponent<Image>());
    slider.minValue = static_cast<float>(kMinSleepHours);
    slider.maxValue = static_cast<float>(kMaxSleepHours);
    slider.wholeNumbers = true;
    slider.SetValueWithoutNotify(static_cast<float>(kDefaultSleepHours));
    return slider;
}

void BuildPanel(Kit& k, RectTransform& root, SleepUi& ui) {
    RectTransform& card = k.Place(root, "PanelTidur", {0.5f, 0.5f}, {0, 0}, kPanelSize);
    k.Fill(card, kCard, 32, true).shadow.softness = 24;
    ui.panel = &card.gameObject();
    RectTransform& head = k.Place(card, "Judul", {0.5f, 1}, {0, 0}, {kPanelSize.x, 104});
    k.Fill(head, kNight, 32);
    k.Fill(k.Place(head, "Bawah", {0.5f, 0}, {0, 0}, {kPanelSize.x, 32}), kNight);
    k.Label(k.Place(head, "Teks", {0, 0.5f}, {40, 0}, {560, 72}), std::string(kIconBed) + "  Tidur", 44,
            Color::White(), TextAnchor::MiddleLeft, FontStyle::Bold);
    RectTransform& close = k.Place(card, "TutupTidur", {1, 1}, {-26, -18}, {68, 68});
    k.Fill(close, Color::White(), 34);
    ui.close = &close.gameObject().AddComponent<Button>();
    k.Label(close, kIconClose, 34, kNight, TextAnchor::MiddleCenter);

    k.Label(k.Place(card, "Tanya", {0.5f, 1}, {0, -130}, {660, 44}), "Mau tidur berapa jam?", 32, kMuted,
            TextAnchor::MiddleCenter);
    RectTransform& amount = k.Place(card, "Jumlah", {0.5f, 1}, {0, -186}, {360, 110});
    k.Fill(amount, kNightSoft, 28);
    ui.hours =
        &k.Label(k.Place(amount, "SekianJam", {0, 0.5f}, {40, 0}, {150, 100}),
                 std::to_string(kDefaultSleepHours), 72, kNight, TextAnchor::MiddleRight, FontStyle::Bold);
    k.Label(k.Place(amount, "Satuan", {0, 0.5f}, {206, 0}, {130, 100}), "jam", 40, kInk);
    ui.slider = &HoursSlider(k, card);
    ui.sleepNow = &k.MakeButton(card, "TombolTidurSekarang", {0.5f, 0}, {0, 40}, {420, 104},
                                std::string(kIconMoon) + "  Tidur Sekarang", kNight);
    ui.panel->SetActive(false);
}

void BuildFade(Kit& k, SleepUi& ui) {
    Canvas& canvas = Canvas::Create(k.e, "KanvasTransisi");
    canvas.sortingOrder = kFadeOrder;
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    RectTransform& cover = RectTransform::Create(k.e, "FadeScreen", &root);
    cover.Stretch();
    ui.fadeImage = &k.Fill(cover, kFadeColour);
    ui.fadeImage->raycastTarget = false;  // clear most of the time: it must not swallow the taps
    ui.fade = &cover.gameObject().AddComponent<FadeScreen>();
    ui.fade->panelTransisi = ui.fadeImage;
}

void Wire(SleepUi& ui) {
    PlayerTidur* t = ui.tidur;
    GameObject* panel = ui.panel;
    ui.tombolTidur->onClick.AddListener(panel, "GameObject.SetActive", [panel] { panel->SetActive(true); });
    ui.close->onClick.AddListener(panel, "GameObject.SetActive", [panel] { panel->SetActive(false); });
    ui.slider->onValueChanged.AddListener(t, "PlayerTidur.UbahSekianJam", [t](float) { t->UbahSekianJam(); });
    ui.sleepNow->onClick.AddListener(t, "PlayerTidur.TidurSekarang", [t] { t->TidurSekarang(); });
}

}  // namespace

SleepUi AddRumahScreens(Engine& engine, const RumahRefs& refs) {
    SleepUi ui;
    Kit k{engine};
    ui.clock = &EnsureClock(engine);
    Canvas& hud = Canvas::Create(engine, "HudRumah");
    hud.sortingOrder = kHudOrder;
    RectTransform& root = *hud.GetComponent<RectTransform>();
    ui.stamina = &AddStaminaPlayer(engine, *refs.player.root, root, ui.clock->dayLength);

    ui.tombolTidur = &k.MakeButton(root, "TombolTidur", {1, 0}, {-70, 300}, {220, 96},
                                   std::string(kIconBed) + "  Tidur", kNight);
    ui.tombolTidur->gameObject().SetActive(false);
    BuildPanel(k, root, ui);
    BuildFade(k, ui);

    auto& tidur = refs.player.root->AddComponent<PlayerTidur>();
    tidur.tombolTidur = &ui.tombolTidur->gameObject();
    tidur.panelTidur = ui.panel;
    tidur.sekianJamText = ui.hours;
    tidur.sliderTidur = ui.slider;
    tidur.worldTime = ui.clock;
    tidur.fadeScreen = ui.fade;
    tidur.staminaPlayer = ui.stamina;
    ui.tidur = &tidur;
    Wire(ui);
    return ui;
}

}  // namespace narik
