#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace narik {

class Text;

// A pop-up offering another game: its title, and a button that opens its store page.
class PopUpLinkGame : public Component {
  public:
    Text* textTitle = nullptr;
    std::vector<std::string> nameGame;
    std::vector<std::string> linkGame;  // index for index with nameGame

    // The buttons that offer a game.
    void OpenPopUp(int index);
    // The pop-up's open button.
    void OpenLink();

  private:
    std::string targetLink;
};

}  // namespace narik
