/*
 * Ties one full-screen ad unit to the show, retry and finish steps of AdPlacement.
 * InitializeInterstitialAds subscribes to the layer's events and starts the first load, and from
 * then on the events drive the state. A loaded advert resets the failure count, a failed load
 * schedules another, and an advert that was hidden or could not be displayed ends in Finish. Awake
 * must run before a load can fail, because the retry finds its operation by the name registered
 * there.
 */
#include "ads/AdInterstitial.h"

#include "platform/ads/AdMediation.h"
#include "platform/engine/Log.h"

namespace narik {

void AdInterstitial::Awake() {
    RegisterOperation("LoadInterstitial", [this] { LoadInterstitial(); });
}

void AdInterstitial::InitializeInterstitialAds() {
    AdMediation* ads = mediation();
    if (!ads) return;
    AdFormatEvents& events = ads->Interstitial;
    Listen(events.OnAdLoadedEvent,
           [this](const std::string& id, const AdInfo& info) { OnInterstitialLoadedEvent(id, info); });
    Listen(events.OnAdLoadFailedEvent, [this](const std::string& id, const AdErrorInfo& error) {
        OnInterstitialLoadFailedEvent(id, error);
    });
    Listen(events.OnAdDisplayedEvent,
           [this](const std::string& id, const AdInfo& info) { OnInterstitialDisplayedEvent(id, info); });
    Listen(events.OnAdClickedEvent,
           [this](const std::string& id, const AdInfo& info) { OnInterstitialClickedEvent(id, info); });
    Listen(events.OnAdHiddenEvent,
           [this](const std::string& id, const AdInfo& info) { OnInterstitialHiddenEvent(id, info); });
    Listen(events.OnAdDisplayFailedEvent,
           [this](const std::string& id, const AdErrorInfo& error, const AdInfo& info) {
               OnInterstitialAdFailedToDisplayEvent(id, error, info);
           });
    // Loads only after all handlers are attached, so a result raised during the call itself is
    // still heard.
    LoadInterstitial();
}

void AdInterstitial::LoadInterstitial() {
    if (AdMediation* ads = mediation()) ads->LoadInterstitial(interstitialAd);
}

bool AdInterstitial::AdvertReady() const {
    AdMediation* ads = mediation();
    return ads && ads->IsInterstitialReady(interstitialAd);
}

void AdInterstitial::ShowLoadedAdvert() {
    if (AdMediation* ads = mediation()) ads->ShowInterstitial(interstitialAd);
}

void AdInterstitial::ShowInterstitial(const Completion& callback) {
    // The null ready line means nothing is logged when an advert is ready to show.
    ShowAdvert(callback, nullptr, "Interstitial belum siap");
}

void AdInterstitial::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
    Log::Info("Ad Interstitial Loaded");
    retryAttempt = 0;
}

void AdInterstitial::OnInterstitialLoadFailedEvent(const std::string&, const AdErrorInfo&) {
    Log::Info("Ad Interstitial Failed");
    // The counter goes by reference and is raised before the delay is worked out: the first
    // failure waits 2 seconds, the second 4, until a load succeeds.
    RetryLoad(retryAttempt, "LoadInterstitial");
}

void AdInterstitial::OnInterstitialDisplayedEvent(const std::string&, const AdInfo&) {}

void AdInterstitial::OnInterstitialClickedEvent(const std::string&, const AdInfo&) {}

void AdInterstitial::OnInterstitialHiddenEvent(const std::string&, const AdInfo&) { Finish(true); }

void AdInterstitial::OnInterstitialAdFailedToDisplayEvent(const std::string&, const AdErrorInfo&,
                                                          const AdInfo&) {
    Finish(false);
}

}  // namespace narik
