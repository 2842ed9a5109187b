#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace narik {

class Text;

// A message pop-up with a title and a body; its close button (scene data) hides it again.
class PopUpMessage : public Component {
  public:
    Text* textTitle = nullptr;
    Text* textDesc = nullptr;

    void ShowMessage(const std::string& title, const std::string& desc);
};

}  // namespace narik
