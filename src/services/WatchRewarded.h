#pragma once

#include <functional>

namespace narik {

// Asks the rewarded placement for an advert; `onAnswer` hears true once one was shown and closed
// by the player, false when none could be shown (also when the game has no advert layer). The
// blocking overlay is taken down whatever the answer.
void WatchRewarded(std::function<void(bool)> onAnswer);

}  // namespace narik
