#pragma once

#include <string>

#include "platform/math/Vec.h"

namespace narik {

class Cinetouch;
class Engine;
class PauseButton;
class RectTransform;

// The pause button at the top right of `hud`, with the pause panel (resume, settings, main menu).
struct PauseControlsOptions {
    std::string menuScene;
    Cinetouch* cinetouch = nullptr;
    Vec2 buttonPosition{-40.f, -40.f};  // from the top right corner
};
PauseButton& CreatePauseControls(Engine& engine, RectTransform& hud, const PauseControlsOptions& options);

}  // namespace narik
