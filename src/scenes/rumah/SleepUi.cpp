/*
 * Builds the screens for sleeping in the room and connects them to the player. AddRumahScreens
 * finds or makes the clock first, because the stamina meter needs its day length, then lays out
 * the HUD with the bed button, the panel and the fade. Each step stores raw pointers in one
 * SleepUi, from which the PlayerTidur component is filled in. Wire comes last, since it copies
 * pointers that have to be set by then: the bed button opens the panel, while the slider and the
 * sleep button call PlayerTidur.
 */
#include "scenes/rumah/SleepUi.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/FadeScreen.h"
#include "player/PlayerTidur.h"
#include "player/StaminaPlayer.h"
#include "scenes/HudMeter.h"
#include "scenes/rumah/RumahScene.h"
#include "scenes/templates/StaminaTemplate.h"
#include "ui/Widgets.h"
#include "world/WorldTime.h"

namespace narik {

namespace {

using namespace ui;

constexpr Color kFadeColour{0.02f, 0.02f, 0.06f, 0.f};  // starts clear
constexpr int kHudOrder = 20;
constexpr int kFadeOrder = 90;  // over every other screen
constexpr Vec2 kPanelSize{760, 540};

// Prefers a clock that is already there, so AddRumahWorld has to run earlier: it adds its own
// WorldTime without looking for one, and in the reverse order these screens would follow a
// different clock.
WorldTime& EnsureClock(Engine& e) {
    if (WorldTime* clock = e.FindObjectOfType<WorldTime>(true)) return *clock;
    return e.CreateObject("WorldTime").AddComponent<WorldTime>();
}

Slider& HoursSlider(Engine& e, RectTransform& card) {
    Slider& slider = MakeSlider(e, card, "SliderTidur", {0, -310}, 620);
    // The fill is looked up by its child name; without a match the slider keeps the colour
    // MakeSlider gave it.
    if (Transform* fill = slider.transform().Find("Fill"))
        if (auto* image = fill->gameObject().GetComponent<Image>()) image->color = kSleep;
    slider.minValue = static_cast<float>(kMinSleepHours);
    slider.maxValue = static_cast<float>(kMaxSleepHours);
    slider.wholeNumbers = true;
    // Set without raising onValueChanged; the figure in the panel starts from the same
    // kDefaultSleepHours, so 8 shows in both before the first drag.
    slider.SetValueWithoutNotify(static_cast<float>(kDefaultSleepHours));
    return slider;
}

void BuildPanel(Engine& e, RectTransform& root, SleepUi& ui) {
    RectTransform& card =
        HeaderCard(e, "PanelTidur", root, kPanelSize, std::string(kIconBed) + "  Tidur", kSleep);
    ui.panel = &card.gameObject();
    ui.close = &CloseButton(e, card, "TutupTidur", kSleep);
    LabelAt(e, "Tanya", card, {0.5f, 1}, {0, -130}, {660, 44}, "Mau tidur berapa jam?", 32, kMuted,
            TextAnchor::MiddleCenter);
    RectTransform& amount = Place(e, "Jumlah", card, {0.5f, 1}, {0, -186}, {360, 110});
    Fill(amount, kSleepSoft, 28);
    // Right-aligned, so 8 and 12 end at the same edge next to the separate unit label.
    ui.hours =
        &LabelAt(e, "SekianJam", amount, {0, 0.5f}, {40, 0}, {150, 100}, std::to_string(kDefaultSleepHours),
                 72, kSleep, TextAnchor::MiddleRight, FontStyle::Bold);
    LabelAt(e, "Satuan", amount, {0, 0.5f}, {206, 0}, {130, 100}, "jam", 40, kInk);
    ui.slider = &HoursSlider(e, card);
    ui.sleepNow = &MakeButton(e, card, "TombolTidurSekarang", {0.5f, 0}, {0, 40}, {420, 104},
                              std::string(kIconMoon) + "  Tidur Sekarang", kSleep);
    ui.panel->SetActive(false);
}

void BuildFade(Engine& e, SleepUi& ui) {
    Canvas& canvas = Canvas::Create(e, "KanvasTransisi");
    canvas.sortingOrder = kFadeOrder;
    RectTransform& cover = Stretch(e, "FadeScreen", *canvas.GetComponent<RectTransform>());
    ui.fadeImage = &Fill(cover, kFadeColour);
    ui.fadeImage->raycastTarget = false;  // clear most of the time: it must not swallow the taps
    ui.fade = &cover.gameObject().AddComponent<FadeScreen>();
    ui.fade->panelTransisi = ui.fadeImage;
}

void Wire(SleepUi& ui) {
    // The listeners capture copies of these pointers and not the SleepUi itself, which
    // AddRumahScreens returns by value.
    PlayerTidur* t = ui.tidur;
    GameObject* panel = ui.panel;
    ui.tombolTidur->onClick.AddListener(panel, "GameObject.SetActive", [panel] { panel->SetActive(true); });
    ui.close->onClick.AddListener(panel, "GameObject.SetActive", [panel] { panel->SetActive(false); });
    // The new value is dropped here; PlayerTidur holds the slider itself in sliderTidur.
    ui.slider->onValueChanged.AddListener(t, "PlayerTidur.UbahSekianJam", [t](float) { t->UbahSekianJam(); });
    ui.sleepNow->onClick.AddListener(t, "PlayerTidur.TidurSekarang", [t] { t->TidurSekarang(); });
}

}  // namespace

SleepUi AddRumahScreens(Engine& engine, const RumahRefs& refs) {
    SleepUi ui;
    ui.clock = &EnsureClock(engine);
    Canvas& hud = Canvas::Create(engine, "HudRumah");
    hud.sortingOrder = kHudOrder;
    RectTransform& root = *hud.GetComponent<RectTransform>();
    ui.hudRoot = &root;
    // Under the money card, as in the street.
    ui.stamina = &AddStaminaPlayer(engine, *refs.player.root, root, ui.clock->dayLength, kHudStaminaTop);

    ui.tombolTidur = &MakeButton(engine, root, "TombolTidur", {1, 0}, {-70, 300}, {220, 96},
                                 std::string(kIconBed) + "  Tidur", kSleep);
    ui.tombolTidur->gameObject().SetActive(false);
    BuildPanel(engine, root, ui);
    BuildFade(engine, ui);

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
