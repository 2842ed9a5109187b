#pragma once

#include <string>

namespace narik {

class ASyncSceneLoader;
class AudioManager;
class Cinetouch;
class Engine;
class GameObject;
class MenuManager;
struct MainMenuRefs;
struct MainMenuRefs;
class PauseButton;
class RectTransform;
class SettingScript;

// The shell's objects as every scene places them. The loader and the audio manager go into every
// scene, so whichever scene the game starts in has them; a later copy removes itself.

// The scene loader with its loading screen (bar, spinning icon, tips), kept across scenes.
ASyncSceneLoader& CreateSceneLoader(Engine& engine);

// The audio manager with its music and effect sources and the game's two sound lists.
AudioManager& CreateAudioManager(Engine& engine);

// The settings screen as a panel under `parent` (hidden until opened). "Kembali" closes it;
// `menuScene`, when given, adds a button back to the main menu. `cinetouch` may be null.
struct SettingsPanelOptions {
    std::string menuScene;
    Cinetouch* cinetouch = nullptr;
};
SettingScript& CreateSettingsPanel(Engine& engine, RectTransform& parent,
                                   const SettingsPanelOptions& options);
// Shows the panel with the stored values.
void OpenSettingsPanel(SettingScript& settings);

// The pause button at the top right of `hud`, with the pause panel (resume, settings, main menu).
struct PauseControlsOptions {
    std::string menuScene;
    Cinetouch* cinetouch = nullptr;
};
PauseButton& CreatePauseControls(Engine& engine, RectTransform& hud, const PauseControlsOptions& options);

// The main menu's shell: the opening pop-up and the settings screen (on a canvas of their own over the
// menu), the intro cutscene and the MenuManager. The menu's buttons call the returned operations
// (play: MenuManager::TombolMain).
struct MenuShell {
    MenuManager* menu = nullptr;
    SettingScript* settings = nullptr;
    RectTransform* panelRoot = nullptr;  // the shell's canvas, for more panels
};
MenuShell CreateMenuShell(Engine& engine);
// A plain column of menu buttons with feedback and credits panels of its own: play (into
// `playScene`), settings, feedback, credits, quit.
void CreateMenuButtons(Engine& engine, RectTransform& root, const MenuShell& shell,
                       const std::string& playScene);
// The game's main menu: the loader, the audio manager and the shell, with the menu's buttons bound to
// them (play through the intro and the loading screen, settings, quit through the loader).
void WireMainMenu(Engine& engine, MainMenuRefs& refs, const std::string& playScene);

}  // namespace narik
