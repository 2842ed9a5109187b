/*
 * Forwards a request for a rewarded advert and hands the result to the caller's callback.
 */
#include "services/WatchRewarded.h"

#include <utility>

#include "ads/AdBackgroundPanel.h"
#include "ads/AdManager.h"
#include "ads/AdRewarded.h"

namespace narik {

void WatchRewarded(std::function<void(bool)> onAnswer) {
    AdRewarded* rewarded = AdManager::Instance ? AdManager::Instance->rewarded : nullptr;
    if (!rewarded) {
        if (onAnswer) onAnswer(false);
        return;
    }
    rewarded->ShowRewarded([answer = std::move(onAnswer)](bool shown) {
        // The overlay goes first, so the callback runs after the request to close it.
        if (AdBackgroundPanel::instance) AdBackgroundPanel::instance->ClosePanel();
        if (answer) answer(shown);
    });
}

}  // namespace narik
