#pragma once

#include "platform/engine/Component.h"

namespace narik {

// Makes a panel that is shown by switching its object on (the service panels, through the canvas
// registry) ease in as the shell's panels do, instead of popping up.
class PanelEaseIn : public Component {
  public:
    void OnEnable() override;
};

}  // namespace narik
