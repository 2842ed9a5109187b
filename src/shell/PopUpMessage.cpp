/*
 * Opens its own panel with the shared ease and fills whichever of its two texts are bound.
 */
#include "shell/PopUpMessage.h"

#include "platform/ui/Text.h"
#include "shell/PanelMotion.h"

namespace narik {

void PopUpMessage::ShowMessage(const std::string& title, const std::string& desc) {
    panel_motion::Show(gameObject());
    if (textTitle) textTitle->text = title;
    if (textDesc) textDesc->text = desc;
}

}  // namespace narik
