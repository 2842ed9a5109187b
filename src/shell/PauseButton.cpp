/*
 * Drives the engine's one time scale from the pause panel's actions and the Space key. The
 * previous scale is not remembered: each writer sets a fixed value, and the last one wins.
 */
#include "shell/PauseButton.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "shell/ASyncSceneLoader.h"
#include "shell/PanelMotion.h"

namespace narik {

void PauseButton::GamePaused() {
    engine().SetTimeScale(0.f);
    if (pausePanel) panel_motion::Show(*pausePanel);
}

void PauseButton::GameUnpaused() {
    engine().SetTimeScale(1.f);
    if (pausePanel) panel_motion::Hide(*pausePanel);
}

void PauseButton::ResetTimeScale() { engine().SetTimeScale(1.f); }

void PauseButton::PindahScene(const std::string& sceneName) {
    if (ASyncSceneLoader::instance) ASyncSceneLoader::instance->LoadSceneBtn(sceneName);
}

void PauseButton::Update() {
    const Input* input = engine().service<Input>();
    if (!input) return;
    if (input->GetKeyDown(Key::Space)) engine().SetTimeScale(kFastTimeScale);
    // Releasing Space writes 1 whatever the scale was before the press.
    if (input->GetKeyUp(Key::Space)) engine().SetTimeScale(1.f);
}

}  // namespace narik
