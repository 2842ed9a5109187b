#pragma once

#include <string>

#include "scenes/menu/MenuPopUps.h"

namespace narik {

class Engine;
class MenuManager;
class RectTransform;
class SettingScript;
struct MainMenuRefs;

// The main menu's shell: the opening pop-up and the settings screen (on a canvas of their own over the
// menu), the intro cutscene and the MenuManager. The menu's buttons call the returned operations
// (play: MenuManager::TombolMain).
struct MenuShell {
    MenuManager* menu = nullptr;
    SettingScript* settings = nullptr;
    RectTransform* panelRoot = nullptr;  // the shell's canvas, for more panels
    MenuPopUps popUps;                   // feedback, the version check's update panel, other games
};
MenuShell CreateMenuShell(Engine& engine);
// A plain column of menu buttons with a credits panel of its own: play (into
// `playScene`), settings, feedback, credits, quit.
void CreateMenuButtons(Engine& engine, RectTransform& root, const MenuShell& shell,
                       const std::string& playScene);
// The game's main menu: the loader, the audio manager and the shell, with the menu's buttons bound to
// them (play through the intro and the loading screen, settings, quit through the loader).
void WireMainMenu(Engine& engine, MainMenuRefs& refs, const std::string& playScene);

}  // namespace narik
