#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace narik {

class GameObject;

// The pause button with its panel, and the speed key: holding Space runs game time eight times as
// fast, also while the pause panel is open (letting go then resumes the game under the panel).
class PauseButton : public Component {
  public:
    static constexpr float kFastTimeScale = 8.f;

    GameObject* pausePanel = nullptr;

    void GamePaused();
    void GameUnpaused();
    void ResetTimeScale();
    // Does not touch the time scale: bind ResetTimeScale beside it where the next scene must run.
    void PindahScene(const std::string& sceneName);

    void Update() override;
};

}  // namespace narik
