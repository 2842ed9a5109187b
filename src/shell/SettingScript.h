#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace narik {

class Cinetouch;
class Slider;
class Toggle;

// The settings screen: sound effects and music on or off and the camera's touch sensitivity,
// stored as the player sets them and applied at once.
class SettingScript : public Component {
  public:
    Slider* sensitivitySlider = nullptr;
    Toggle* sfx = nullptr;
    Toggle* bgm = nullptr;
    Cinetouch* cinetouch = nullptr;  // none on the main menu: the camera reads the value when made

    // Shows the stored values without raising the widgets' change handlers (no writes, no clicks).
    void GetSettingValue();
    void SetSFX();
    void SetBGM();
    void SetSensitivity();
    void PindahScene(const std::string& sceneName);
    void QuitGame();
};

}  // namespace narik
