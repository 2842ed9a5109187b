#pragma once

#include "core/EnumIconType.h"
#include "core/EnumPanelUI.h"

namespace narik {

class GameObject;

// One registered panel: which service, which kind, and the panel's screen object.
struct PanelUI {
    EnumIconType iconType = EnumIconType::Motor;
    EnumPanelUI panelType = EnumPanelUI::Utama;
    GameObject* objectPanel = nullptr;
};

}  // namespace narik
