#include "shell/PopUpLinkGame.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/net/UrlOpener.h"
#include "platform/ui/Text.h"
#include "shell/PanelMotion.h"

namespace narik {

void PopUpLinkGame::OpenPopUp(int index) {
    // A button bound to a game the lists do not have offers nothing rather than a wrong address.
    if (index < 0 || static_cast<std::size_t>(index) >= linkGame.size() ||
        static_cast<std::size_t>(index) >= nameGame.size()) {
        Log::Warning("No game to offer at index " + std::to_string(index));
        return;
    }
    panel_motion::Show(gameObject());
    targetLink = linkGame[static_cast<std::size_t>(index)];
    if (textTitle) textTitle->text = nameGame[static_cast<std::size_t>(index)];
}

void PopUpLinkGame::OpenLink() {
    if (UrlOpener* opener = engine().service<UrlOpener>())
        opener->Open(targetLink);
    else
        Log::Error("No way to open a web address on this device");
    panel_motion::Hide(gameObject());
}

}  // namespace narik
