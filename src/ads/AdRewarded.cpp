/*
 * Ties the rewarded ad unit to the show, retry and finish steps of AdPlacement.
 * InitializeRewardedAds subscribes to the layer's events and starts the first load; ShowRewarded
 * passes the caller's callback to the base class. The hidden and failed-to-display events end a
 * showing through Finish, while the displayed, clicked, revenue and reward events are only logged.
 * Awake must run before a load can fail, because the retry looks up its operation by name.
 */
#include "ads/AdRewarded.h"

#include "platform/ads/AdMediation.h"
#include "platform/engine/Log.h"

namespace narik {

void AdRewarded::Awake() {
    // This name must match the one passed to RetryLoad below, or a failed load would not be tried
    // again.
    RegisterOperation("LoadRewardedAd", [this] { LoadRewardedAd(); });
}

void AdRewarded::InitializeRewardedAds() {
    AdMediation* ads = mediation();
    if (!ads) return;
    AdFormatEvents& events = ads->Rewarded;
    Listen(events.OnAdLoadedEvent,
           [this](const std::string& id, const AdInfo& info) { OnRewardedAdLoadedEvent(id, info); });
    Listen(events.OnAdLoadFailedEvent, [this](const std::string& id, const AdErrorInfo& error) {
        OnRewardedAdLoadFailedEvent(id, error);
    });
    Listen(events.OnAdDisplayedEvent,
           [this](const std::string& id, const AdInfo& info) { OnRewardedAdDisplayedEvent(id, info); });
    Listen(events.OnAdClickedEvent,
           [this](const std::string& id, const AdInfo& info) { OnRewardedAdClickedEvent(id, info); });
    Listen(events.OnAdRevenuePaidEvent,
           [this](const std::string& id, const AdInfo& info) { OnRewardedAdRevenuePaidEvent(id, info); });
    Listen(events.OnAdHiddenEvent,
           [this](const std::string& id, const AdInfo& info) { OnRewardedAdHiddenEvent(id, info); });
    Listen(events.OnAdDisplayFailedEvent,
           [this](const std::string& id, const AdErrorInfo& error, const AdInfo& info) {
               OnRewardedAdFailedToDisplayEvent(id, error, info);
           });
    Listen(events.OnAdReceivedRewardEvent,
           [this](const std::string& id, const AdReward& reward, const AdInfo& info) {
               OnRewardedAdReceivedRewardEvent(id, reward, info);
           });
    // Comes after the subscriptions, so even a result raised inside the load call reaches its
    // handler.
    LoadRewardedAd();
}

void AdRewarded::LoadRewardedAd() {
    if (AdMediation* ads = mediation()) ads->LoadRewardedAd(rewardedId);
}

bool AdRewarded::AdvertReady() const {
    AdMediation* ads = mediation();
    // Without an advert layer the answer is false, so nothing is shown.
    return ads && ads->IsRewardedAdReady(rewardedId);
}

void AdRewarded::ShowLoadedAdvert() {
    if (AdMediation* ads = mediation()) ads->ShowRewardedAd(rewardedId);
}

void AdRewarded::ShowRewarded(const Completion& callback) {
    ShowAdvert(callback, "Rewarded siap", "Rewarded belum siap");
}

void AdRewarded::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
    Log::Info("OnRewardedAdLoadedEvent");
    // Ends the run of failures: after three in a row the wait had reached 8 seconds, and the next
    // failure starts again at 2.
    retryAttempt = 0;
}

void AdRewarded::OnRewardedAdLoadFailedEvent(const std::string&, const AdErrorInfo&) {
    Log::Info("OnRewardedAdLoadFailedEvent");
    RetryLoad(retryAttempt, "LoadRewardedAd");
}

void AdRewarded::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {
    Log::Info("OnRewardedAdDisplayedEvent");
}

void AdRewarded::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {
    Log::Info("OnRewardedAdClickedEvent");
}

void AdRewarded::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo&) {
    Log::Info("OnRewardedAdRevenuePaidEvent");
}

void AdRewarded::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) {
    Log::Info("Rewarded success");
    // Finish starts the next load before it calls the caller, so the callback runs with that load
    // already requested.
    Finish(true);
}

void AdRewarded::OnRewardedAdFailedToDisplayEvent(const std::string&, const AdErrorInfo&, const AdInfo&) {
    Log::Info("Rewarded failed");
    // A display failure still goes through Finish, so the overlay closes and the waiting caller
    // gets its answer.
    Finish(false);
}

// The reward itself is the caller's: it is granted when the advert closes, not here.
void AdRewarded::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&, const AdInfo&) {
    Log::Info("OnRewardedAdReceivedRewardEvent");
}

}  // namespace narik
