/*
 * Wires a button's click to the canvas registry, which then shows or hides the chosen service's
 * main panel.
 */
#include "core/ButtonInteract.h"

#include "core/CanvasManager.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"

namespace narik {

void ButtonInteract::Start() {
    Button* button = GetComponent<Button>();
    if (!button) {
        Log::Warning("ButtonInteract on " + gameObject().name + " has no button");
        return;
    }
    button->onClick.AddListener(this, "ButtonInteract.SetPanel", [this] {
        // Looked up at click time, so without a registry the click does nothing.
        if (CanvasManager::instance)
            CanvasManager::instance->SetPanel(enumPanelUI, EnumPanelUI::Utama, isOpenPanel);
    });
}

}  // namespace narik
