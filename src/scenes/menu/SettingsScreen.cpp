/*
 * Builds the settings panel once, hidden, and fills it with current values each time it is opened.
 * SettingScript and GraphicsQualitySetting both sit on the dimmer object, so a reference to the
 * former is enough to find the latter, the value text and the panel itself. Changes to the
 * controls go through listeners to these two components. Opening loads the stored values first and
 * shows the panel last.
 */
#include "scenes/menu/SettingsScreen.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/GraphicsQualitySetting.h"
#include "shell/PanelMotion.h"
#include "shell/SettingScript.h"
#include "ui/Widgets.h"

namespace narik {

using namespace ui;

namespace {
constexpr float kMinSensitivity = 0.02f;
constexpr float kMaxSensitivity = 0.5f;
constexpr float kRowWidth = 640.f;
// Links the two functions: creation gives the text this name and OpenSettingsPanel searches for
// it, so no other object under the panel may use it.
constexpr const char* kValueTextName = "NilaiSensitivitas";
}  // namespace

SettingScript& CreateSettingsPanel(Engine& engine, RectTransform& parent,
                                   const SettingsPanelOptions& options) {
    RectTransform& screen = Dimmer(engine, "PanelPengaturan", parent);
    const bool withMenu = !options.menuScene.empty();
    // The optional main menu row needs 90 more units of height.
    RectTransform& card = Card(engine, "Kartu", screen, {760, withMenu ? 880.f : 790.f},
                               std::string(kIconCog) + "  Pengaturan");
    auto& settings = screen.gameObject().AddComponent<SettingScript>();
    settings.cinetouch = options.cinetouch;

    settings.sfx = &ToggleRow(engine, card, "EfekSuara", {0, -120}, kRowWidth,
                              std::string(kIconVolume) + "  Efek Suara");
    settings.bgm =
        &ToggleRow(engine, card, "Musik", {0, -224}, kRowWidth, std::string(kIconMusic) + "  Musik");
    settings.sfx->onValueChanged.AddListener([&settings](bool) { settings.SetSFX(); });
    settings.bgm->onValueChanged.AddListener([&settings](bool) { settings.SetBGM(); });

    RectTransform& caption = Place(engine, "Sensitivitas", card, {0.5f, 1}, {0, -336}, {kRowWidth, 50});
    Label(engine, caption, "Sensitivitas Kamera", 34, kInk);
    Text& value = Label(engine, caption, "0.10", 34, kApp, TextAnchor::MiddleRight, FontStyle::Bold);
    value.gameObject().name = kValueTextName;
    Slider& slider = MakeSlider(engine, card, "SliderSensitivitas", {0, -396}, kRowWidth);
    // The limits are set before the listener is attached, so setting them cannot reach
    // SetSensitivity.
    slider.minValue = kMinSensitivity;
    slider.maxValue = kMaxSensitivity;
    settings.sensitivitySlider = &slider;
    // The text follows the drag with two decimals, so 0.5 reads "0.50". Both captured references
    // must live as long as the slider.
    slider.onValueChanged.AddListener([&settings, &value](float v) {
        value.text = format::Fixed(v, 2);
        settings.SetSensitivity();
    });

    // The picture: one button steps through low, medium and high.
    LabelAt(engine, "LabelKualitasGrafis", card, {0.5f, 1}, {-110, -486}, {kRowWidth - 220, 80},
            "Kualitas Grafis", 34, kInk);
    // Centred at 200 and 240 wide, the button spans 80 to 320, which puts its right edge flush
    // with that of the 640-wide rows above.
    RectTransform& qualityBox =
        Place(engine, "TombolKualitasGrafis", card, {0.5f, 1}, {200, -486}, {240, 80});
    Text* qualityCaption = nullptr;
    // ButtonOn hands back its caption text through the last argument. GraphicsQualitySetting gets
    // it as its label, and "Sedang" is just the initial caption.
    Button& quality = ButtonOn(engine, qualityBox, "Sedang", ButtonLook{}, &qualityCaption);
    auto& qualitySetting = screen.gameObject().AddComponent<GraphicsQualitySetting>();
    qualitySetting.label = qualityCaption;
    quality.onClick.AddListener([&qualitySetting] { qualitySetting.Next(); });

    GameObject& panel = screen.gameObject();
    Button& back = MakeButton(engine, card, "Kembali", {0.5f, 0}, {-170, 150}, {300, 96},
                              std::string(kIconBack) + "  Kembali", kApp);
    back.onClick.AddListener([&panel] { panel_motion::Hide(panel); });
    Button& quit = MakeButton(engine, card, "Keluar", {0.5f, 0}, {170, 150}, {300, 96},
                              std::string(kIconSignOut) + "  Keluar", kDanger);
    quit.onClick.AddListener([&settings] { settings.QuitGame(); });
    if (withMenu) {
        Button& menu = MakeButton(engine, card, "MenuUtama", {0.5f, 0}, {0, 40}, {640, 96},
                                  std::string(kIconHome) + "  Menu Utama", kMuted);
        std::string scene = options.menuScene;
        menu.onClick.AddListener([&engine, &settings, scene] {
            engine.SetTimeScale(1.f);  // the menu must not open paused
            settings.PindahScene(scene);
        });
    } else {
        // Without the menu row the buttons move down to close the gap. Their bottom edges stay
        // about as far below the card's top: 880 - 150 = 730 with the row, 790 - 56 = 734 without.
        back.GetComponent<RectTransform>()->SetAnchoredPosition({-170, 56});
        quit.GetComponent<RectTransform>()->SetAnchoredPosition({170, 56});
    }
    // Switched off directly, without the panel motion that "Kembali" uses, because nothing has
    // been shown yet.
    panel.SetActive(false);
    return settings;
}

void OpenSettingsPanel(SettingScript& settings) {
    settings.GetSettingValue();
    if (auto* quality = settings.gameObject().GetComponent<GraphicsQualitySetting>()) quality->Refresh();
    // The stored values arrive without change events, so the value text is brought along here.
    Transform* valueText = settings.transform().FindDeep(kValueTextName);
    // A missing text or slider only skips the caption update; the panel still opens.
    Text* value = valueText ? valueText->gameObject().GetComponent<Text>() : nullptr;
    if (value && settings.sensitivitySlider)
        value->text = format::Fixed(settings.sensitivitySlider->value(), 2);
    panel_motion::Show(settings.gameObject());
}

}  // namespace narik
