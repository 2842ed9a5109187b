/*
 * Builds a pause button on the given HUD and, on a canvas of its own, the pause panel and a
 * settings panel. The PauseButton component on the round button is the hub: the pause, resume and
 * main menu clicks all go through it. The settings button opens the second panel instead. Both
 * panels are built once and start hidden.
 */
#include "scenes/menu/PauseScreen.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/menu/SettingsScreen.h"
#include "shell/PauseButton.h"
#include "shell/SettingScript.h"
#include "ui/Widgets.h"

namespace narik {

using namespace ui;

namespace {
// Higher orders draw on top: the room's HUD canvas uses 50, so 700 covers it.
constexpr int kPausePanelOrder = 700;
}  // namespace

PauseButton& CreatePauseControls(Engine& engine, RectTransform& hud, const PauseControlsOptions& options) {
    Button& pauseButton =
        RoundIconButton(engine, hud, "TombolPause", {1, 1}, options.buttonPosition, kIconPause);
    auto& pause = pauseButton.gameObject().AddComponent<PauseButton>();

    // The panel covers everything the street shows (phone and HUD included), under the cutscene and
    // loading screens.
    Canvas& overlay = Canvas::Create(engine, "PausePanelCanvas");
    overlay.sortingOrder = kPausePanelOrder;
    RectTransform& top = *overlay.GetComponent<RectTransform>();
    RectTransform& screen = Dimmer(engine, "PanelPause", top);
    RectTransform& card =
        Card(engine, "Kartu", screen, {720, 580}, std::string(kIconPause) + "  Permainan Dijeda");
    RectTransform& hint = Place(engine, "Petunjuk", card, {0.5f, 1}, {0, -104}, {640, 44});
    Label(engine, hint, "Tahan Spasi untuk mempercepat waktu", 28, kMuted, TextAnchor::MiddleCenter);

    Button& resume = MakeButton(engine, card, "Lanjutkan", {0.5f, 1}, {0, -176}, {560, 100},
                                std::string(kIconPlay) + "  Lanjutkan", kApp);
    Button& settingsButton = MakeButton(engine, card, "Pengaturan", {0.5f, 1}, {0, -300}, {560, 100},
                                        std::string(kIconCog) + "  Pengaturan", kWarm);
    Button& menu = MakeButton(engine, card, "MenuUtama", {0.5f, 1}, {0, -424}, {560, 100},
                              std::string(kIconHome) + "  Menu Utama", kMuted);

    // A sibling of the pause panel under `top`, not a child of it. The empty menuScene leaves out
    // its main menu button, since the pause card already has one.
    SettingScript& settings =
        CreateSettingsPanel(engine, top, {.menuScene = "", .cinetouch = options.cinetouch});

    pause.pausePanel = &screen.gameObject();
    pauseButton.onClick.AddListener([&pause] { pause.GamePaused(); });
    resume.onClick.AddListener([&pause] { pause.GameUnpaused(); });
    settingsButton.onClick.AddListener([&settings] { OpenSettingsPanel(settings); });
    // The click runs long after this function returns, when `options` may be gone, so the lambda
    // keeps its own copy of the name.
    std::string menuScene = options.menuScene;
    menu.onClick.AddListener([&pause, menuScene] {
        // Time is reset before the scene change, so the next scene does not start with the paused
        // time scale.
        pause.ResetTimeScale();
        pause.PindahScene(menuScene);
    });
    screen.gameObject().SetActive(false);
    return pause;
}

}  // namespace narik
