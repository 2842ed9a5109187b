#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace narik {

class CutsceneFinished;
class CutscenePlayer;
class GameObject;

// The main menu: greets the player with the opening pop-up every time the menu opens, and starts
// the game — through the intro cutscene the first time, straight to the loader after that.
class MenuManager : public Component {
  public:
    GameObject* popUpAksesAwal = nullptr;
    CutsceneFinished* introCutscene = nullptr;  // may be empty: play goes straight to the loader
    CutscenePlayer* introPlayer = nullptr;

    void Start() override;
    void OnDisable() override;
    void TutupPopUp();  // the pop-up's close button
    // The play button: the intro first if it was never watched to its end, then the scene.
    void TombolMain(const std::string& sceneName);

  private:
    void LoadScene(const std::string& sceneName);
    Event<>::Token fadedToken_ = 0;
};

}  // namespace narik
