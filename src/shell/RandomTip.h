#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace narik {

class Text;

// Shows one of its tips at random each time its screen comes up (every loading screen).
class RandomTip : public Component {
  public:
    Text* text = nullptr;
    std::vector<std::string> tips;

    void OnEnable() override;
};

}  // namespace narik
