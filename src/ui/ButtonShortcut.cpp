/*
 * Turns a key press into a press of the button on the same object.
 */
#include "ui/ButtonShortcut.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace narik::ui {

void ButtonShortcut::Update() {
    const std::int64_t frame = time().frameCount;
    // The initial -2 makes even frame 0 count as newly shown, since it is compared with -1.
    const bool shownBefore = lastFrame_ == frame - 1;
    lastFrame_ = frame;
    const Input* input = engine().service<Input>();
    if (!shownBefore || !input || key == Key::None || !input->GetKeyDown(key)) return;
    Button* button = GetComponent<Button>();
    if (button && button->enabled() && button->interactable && gameObject().activeInHierarchy())
        button->Press();
}

}  // namespace narik::ui
