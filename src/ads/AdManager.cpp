/*
 * Starts the advert layer and, on its ready event, lets the rewarded and then the interstitial
 * placement subscribe and load.
 */
#include "ads/AdManager.h"

#include "ads/AdInterstitial.h"
#include "ads/AdRewarded.h"
#include "platform/ads/AdMediation.h"
#include "platform/engine/Log.h"

namespace narik {

void AdManager::Awake() { claim_.Claim(Instance, *this); }

void AdManager::Start() {
    if (claim_.duplicate()) return;
    AdMediation* ads = engine().service<AdMediation>();
    if (!ads) {
        Log::Warning("AdManager: no advert layer; no adverts this run");
        return;
    }
    // Subscribes before InitializeSdk, so a ready event raised inside that call is not missed.
    initializedToken_ = ads->OnSdkInitializedEvent.Subscribe([this] { OnSdkInitialized(); });
    ads->InitializeSdk();
}

void AdManager::OnDestroy() {
    // The token stays zero when Start returned early, as for a duplicate.
    if (initializedToken_)
        if (AdMediation* ads = engine().service<AdMediation>())
            ads->OnSdkInitializedEvent.Unsubscribe(initializedToken_);
    SingleInstance::Release(Instance, *this);
}

void AdManager::OnSdkInitialized() {
    Log::Info("Ads Ready");
    if (rewarded) rewarded->InitializeRewardedAds();
    if (interstitial) interstitial->InitializeInterstitialAds();
}

}  // namespace narik
