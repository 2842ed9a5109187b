#pragma once

#include <string>

namespace narik {

class Cinetouch;
class Engine;
class RectTransform;
class SettingScript;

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

}  // namespace narik
