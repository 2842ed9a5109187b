/*
 * Runs the shared show ease whenever the panel's object is enabled.
 */
#include "shell/PanelEaseIn.h"

#include "shell/PanelMotion.h"

namespace narik {

void PanelEaseIn::OnEnable() { panel_motion::Show(gameObject()); }

}  // namespace narik
