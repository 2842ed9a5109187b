#pragma once

#include <string>

namespace narik {

class Cinetouch;
class Engine;
class PauseButton;
class RectTransform;

// The pause button at the top right of `hud`, with the pause panel (resume, settings, main menu).
struct PauseControlsOptions {
    std::string menuScene;
    Cinetouch* cinetouch = nullptr;
};
PauseButton& CreatePauseControls(Engine& engine, RectTransform& hud, const PauseControlsOptions& options);

}  // namespace narik
