#pragma once

#include "core/EnumButtonUI.h"

namespace narik {

class GameObject;

// One registered interaction button and its screen object.
struct ButtonUI {
    EnumButtonUI name = EnumButtonUI::ButtonPintu;
    GameObject* button = nullptr;
};

}  // namespace narik
