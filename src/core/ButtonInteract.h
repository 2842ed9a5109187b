#pragma once

#include "core/EnumIconType.h"
#include "platform/engine/Component.h"

namespace narik {

// Makes the button on its object open (or close) a service's main panel through the registry.
class ButtonInteract : public Component {
  public:
    EnumIconType enumPanelUI = EnumIconType::Motor;  // the service, despite the name
    bool isOpenPanel = true;

    void Start() override;
};

}  // namespace narik
