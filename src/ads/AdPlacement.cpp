/*
 * Runs the part of showing an advert that does not depend on its format. ShowAdvert keeps the
 * caller's callback, the derived class shows the advert, and its event handlers later call Finish,
 * which hands the result to that callback.
 */
#include "ads/AdPlacement.h"

#include <algorithm>
#include <cmath>

#include "ads/AdBackgroundPanel.h"
#include "platform/ads/AdMediation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace narik {

namespace {
constexpr int kLongestBackOffPower = 6;  // 64 seconds
}  // namespace

float AdPlacement::RetryDelaySeconds(int attempt) {
    // The power is held between 0 and 6: attempt 3 gives 8 seconds, attempt 9 still 64, and zero
    // or less gives 1.
    return std::pow(2.f, static_cast<float>(std::min(kLongestBackOffPower, std::max(0, attempt))));
}

AdMediation* AdPlacement::mediation() const { return engine().service<AdMediation>(); }

void AdPlacement::OnDestroy() {
    for (auto& unsubscribe : unsubscribe_) unsubscribe();
    unsubscribe_.clear();
}

void AdPlacement::ShowAdvert(const Completion& callback, const char* readyLine, const char* notReadyLine) {
    AdMediation* ads = mediation();
    if (!ads || ads->internetReachability() == NetworkReachability::NotReachable) {
        if (callback) callback(false);
        return;
    }
    if (AdBackgroundPanel::instance) AdBackgroundPanel::instance->OpenPanel();
    if (AdvertReady()) {
        if (readyLine) Log::Info(readyLine);
        // Stored before showing, so a result that arrives during the show call finds its callback.
        onAdCompleteCallback = callback;
        ShowLoadedAdvert();
        return;
    }
    Log::Info(notReadyLine);
    if (callback) callback(false);
    LoadAdvert();
}

void AdPlacement::RetryLoad(int& retryAttempt, const char* loadOperation) {
    ++retryAttempt;
    Invoke(loadOperation, RetryDelaySeconds(retryAttempt));
}

void AdPlacement::Finish(bool shown) {
    if (AdBackgroundPanel::instance) AdBackgroundPanel::instance->ClosePanel();
    LoadAdvert();
    // Taken out before the call: a caller that asks for another advert from inside its callback
    // keeps the new callback instead of having it cleared behind it.
    Completion callback = std::move(onAdCompleteCallback);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly;
    // hasPendingCallback then reads false.
    onAdCompleteCallback = nullptr;
    if (callback) callback(shown);
}

}  // namespace narik
