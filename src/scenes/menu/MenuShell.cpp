/*
 * Joins the menu's visible parts to the shell components that run them. CreateMenuShell builds a
 * separate canvas with the welcome, settings and other pop-ups, plus the intro and the
 * MenuManager. WireMainMenu first creates the loader, audio and advert objects, then that shell,
 * and redirects the buttons of an existing menu to it. CreateMenuButtons instead makes a fresh
 * column of buttons for a shell the caller already has. In both cases Play goes through the
 * MenuManager and Quit through the scene loader.
 */
#include "scenes/menu/MenuShell.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/AudioSetup.h"
#include "scenes/ads/AdObjects.h"
#include "scenes/menu/IntroCutscene.h"
#include "scenes/menu/LoadingScreen.h"
#include "scenes/menu/MainMenuScene.h"
#include "scenes/menu/SettingsScreen.h"
#include "shell/ASyncSceneLoader.h"
#include "shell/CutsceneFinished.h"
#include "shell/MenuManager.h"
#include "shell/PanelMotion.h"
#include "shell/PopUpFeedback.h"
#include "shell/SettingScript.h"
#include "ui/Widgets.h"

namespace narik {

using namespace ui;

namespace {

// Above a canvas of lower order, such as the menu's own, yet below the loading screen's 900, which
// has to cover these panels as well.
constexpr int kMenuPanelOrder = 100;

// A card panel with a title, a body text and a close button; hidden until opened.
GameObject& InfoPanel(Engine& e, RectTransform& root, const std::string& name, const std::string& title,
                      const std::string& body, const std::string& closeCaption) {
    RectTransform& screen = Dimmer(e, name, root);
    RectTransform& card = Card(e, "Kartu", screen, {980, 640}, title);
    RectTransform& text = Place(e, "Isi", card, {0.5f, 1}, {0, -120}, {860, 340});
    Label(e, text, body, 34, kInk, TextAnchor::UpperCenter);
    Button& close = MakeButton(e, card, "Tutup", {0.5f, 0}, {0, 48}, {420, 100}, closeCaption, kApp);
    GameObject& panel = screen.gameObject();
    // The default close action is only the eased hide; CreateMenuShell replaces it for the welcome
    // pop-up, while the credits panel keeps it.
    close.onClick.AddListener([&panel] { panel_motion::Hide(panel); });
    panel.SetActive(false);
    return panel;
}

}  // namespace

// Panels are created from back to front on one canvas: the welcome pop-up, then settings, then the
// other pop-ups.
MenuShell CreateMenuShell(Engine& engine) {
    MenuShell shell;
    // The menu's panels sit on their own canvas over whatever the menu scene draws.
    Canvas& canvas = Canvas::Create(engine, "MenuPanelCanvas");
    canvas.sortingOrder = kMenuPanelOrder;
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    shell.panelRoot = &root;
    GameObject& popUp =
        InfoPanel(engine, root, "PopUpAksesAwal", "Selamat Datang, Driver!",
                  "Narik masih dalam masa akses awal: kota, orderan dan penumpangnya terus kami "
                  "kembangkan. Kalau ada yang aneh atau kurang seru, ceritakan lewat menu Masukan.\n\n"
                  "Tahan Spasi untuk mempercepat waktu.",
                  "Siap, Narik!");
    shell.settings = &CreateSettingsPanel(engine, root, {});
    shell.popUps = CreateMenuPopUps(engine, root);

    CutsceneFinished& intro = CreateIntroCutscene(engine);
    GameObject& menuObject = engine.CreateObject("MenuManager");
    shell.menu = &menuObject.AddComponent<MenuManager>();
    shell.menu->popUpAksesAwal = &popUp;
    shell.menu->introCutscene = &intro;
    // The manager gets the same player the cutscene uses, so both refer to one playback.
    shell.menu->introPlayer = intro.videoPlayer;
    MenuManager* menu = shell.menu;
    // Swaps the plain hide for the manager's TutupPopUp, so that closing the welcome pop-up goes
    // through MenuManager. The search relies on InfoPanel naming its button Tutup; the result is
    // used unchecked, so rename both together.
    Button* close = popUp.transform().FindDeep("Tutup")->gameObject().GetComponent<Button>();
    close->onClick.RemoveAllListeners();
    close->onClick.AddListener([menu] { menu->TutupPopUp(); });
    return shell;
}

// refs is both input and output: on return settingsPanel and feedbackPanel point to the new
// panels. Null buttons are skipped, but the shell is created regardless.
void WireMainMenu(Engine& engine, MainMenuRefs& refs, const std::string& playScene) {
    CreateSceneLoader(engine);
    CreateAudioManager(engine);
    CreateAdObjects(engine);
    MenuShell shell = CreateMenuShell(engine);
    MenuManager* menu = shell.menu;
    SettingScript* settings = shell.settings;
    if (refs.play) {
        // Clearing first matters because BuildMainMenu has already added a listener that loads a
        // scene directly; left in place, it would run alongside TombolMain. playScene is copied
        // into the lambda, since the caller's string may be gone by the time of the click.
        refs.play->onClick.RemoveAllListeners();
        refs.play->onClick.AddListener([menu, playScene] { menu->TombolMain(playScene); });
    }
    if (refs.quit) {
        refs.quit->onClick.RemoveAllListeners();
        // The loader is looked up at the click, not now, so whichever instance is current then
        // gets the call; with none, the click does nothing.
        refs.quit->onClick.AddListener([] {
            if (ASyncSceneLoader::instance) ASyncSceneLoader::instance->KeluarGame();
        });
    }
    // The settings screen replaces the menu's own placeholder panel.
    if (refs.settingsPanel) engine.Destroy(*refs.settingsPanel);
    // Replaces the pointer to the destroyed placeholder. The listener cleared below held that same
    // pointer, which is why it can't stay.
    refs.settingsPanel = &settings->gameObject();
    if (refs.settings) {
        refs.settings->onClick.RemoveAllListeners();
        refs.settings->onClick.AddListener([settings] { OpenSettingsPanel(*settings); });
    }
    // The feedback form replaces the menu's own placeholder panel too.
    PopUpFeedback* feedback = shell.popUps.feedback;
    if (refs.feedbackPanel) engine.Destroy(*refs.feedbackPanel);
    refs.feedbackPanel = &feedback->gameObject();
    if (refs.feedback) {
        refs.feedback->onClick.RemoveAllListeners();
        refs.feedback->onClick.AddListener([feedback] { OpenFeedbackForm(*feedback); });
    }
    // The credits panel comes and goes with the same ease as the rest.
    if (GameObject* credits = refs.creditsPanel; refs.credits && credits) {
        // Here the panel built with the menu is kept and only its listeners change, from switching
        // at once to the eased show and hide.
        refs.credits->onClick.RemoveAllListeners();
        refs.credits->onClick.AddListener([credits] { panel_motion::Show(*credits); });
        // The true argument includes inactive objects, needed as the panel is hidden at this
        // point. Every button found becomes a close button, so one added to this panel for another
        // purpose would need its listener set after this loop.
        for (Button* inside : credits->GetComponentsInChildren<Button>(true)) {
            inside->onClick.RemoveAllListeners();
            inside->onClick.AddListener([credits] { panel_motion::Hide(*credits); });
        }
    }
}

// Expects a shell from CreateMenuShell, as its menu, settings, feedback and panelRoot pointers are
// used without a check. The listeners copy the individual pointers, so the shell struct itself
// needn't outlive this call.
void CreateMenuButtons(Engine& engine, RectTransform& root, const MenuShell& shell,
                       const std::string& playScene) {
    RectTransform& column = Place(engine, "TombolMenu", root, {0.5f, 0.5f}, {0, -120}, {620, 620});
    MenuManager* menu = shell.menu;
    SettingScript* settings = shell.settings;
    RectTransform& panels = *shell.panelRoot;
    PopUpFeedback* feedback = shell.popUps.feedback;
    // Goes on the shell's panel canvas and not under root, so it opens above the button column.
    GameObject* credits = &InfoPanel(engine, panels, "PanelKredit", std::string(kIconInfo) + "  Kredit",
                                     "Narik — game ojek daring buatan Indonesia.\n\n"
                                     "Kota, kendaraan, warga, musik dan suara dibuat seluruhnya oleh kode.\n"
                                     "Fisika: Bullet · Navigasi: Recast/Detour · Suara: OpenAL Soft\n"
                                     "Huruf: DejaVu Sans dan Font Awesome",
                                     "Tutup");
    Button& play = MakeButton(engine, column, "Main", {0.5f, 1}, {0, 0}, {620, 120},
                              std::string(kIconMotorcycle) + "  Main", kApp);
    play.onClick.AddListener([menu, playScene] { menu->TombolMain(playScene); });
    Button& settingsButton = MakeButton(engine, column, "Pengaturan", {0.5f, 1}, {0, -140}, {620, 100},
                                        std::string(kIconCog) + "  Pengaturan", kWarm);
    settingsButton.onClick.AddListener([settings] { OpenSettingsPanel(*settings); });
    // Feedback and credits share the row at -260: each is 300 wide and they are anchored to
    // opposite edges of the 620-wide column. Rows are spaced by button height plus 20, so the
    // 120-high first button puts the second at -140, and the 100-high ones step by 120.
    Button& feedbackButton = MakeButton(engine, column, "Masukan", {0, 1}, {0, -260}, {300, 100},
                                        std::string(kIconComment) + "  Masukan", kMuted);
    feedbackButton.onClick.AddListener([feedback] { OpenFeedbackForm(*feedback); });
    Button& creditsButton = MakeButton(engine, column, "Kredit", {1, 1}, {0, -260}, {300, 100},
                                       std::string(kIconInfo) + "  Kredit", kMuted);
    creditsButton.onClick.AddListener([credits] { panel_motion::Show(*credits); });
    Button& quit = MakeButton(engine, column, "Keluar", {0.5f, 1}, {0, -380}, {620, 100},
                              std::string(kIconSignOut) + "  Keluar", kDanger);
    quit.onClick.AddListener([] {
        if (ASyncSceneLoader::instance) ASyncSceneLoader::instance->KeluarGame();
    });
}

}  // namespace narik
