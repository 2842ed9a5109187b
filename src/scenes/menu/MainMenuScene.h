#pragma once

namespace narik {

class Button;
class Engine;
class GameObject;

// What the menu's later behaviour (settings, feedback, version check, links) reaches.
struct MainMenuRefs {
    GameObject* canvas = nullptr;
    Button* play = nullptr;
    Button* settings = nullptr;
    Button* feedback = nullptr;
    Button* credits = nullptr;
    Button* quit = nullptr;
    GameObject* settingsPanel = nullptr;
    GameObject* feedbackPanel = nullptr;
    GameObject* creditsPanel = nullptr;
};

// The main menu over a street corner at golden hour with the scooter parked by a shophouse:
// the title, "Main" (loads the street), settings, feedback, credits and "Keluar" (quits).
MainMenuRefs BuildMainMenu(Engine& engine);

}  // namespace narik
