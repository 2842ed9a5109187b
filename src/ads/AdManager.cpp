#include "ads/AdManager.h"

#include "ads/AdInterstitial.h"
#include "ads/AdRewarded.h"
#include "ads/SingleInstance.h"
#include "platform/ads/AdMediation.h"
#include "platform/engine/Log.h"

namespace narik {

void AdManager::Awake() { claimed_ = ClaimSingleInstance(*this, Instance); }

void AdManager::Start() {
    if (!claimed_) return;
    AdMediation* ads = engine().service<AdMediation>();
    if (!ads) {
        Log::Warning("AdManager: no advert layer; no adverts this run");
        return;
    }
    initializedToken_ = ads->OnSdkInitializedEvent.Subscribe([this] { OnSdkInitialized(); });
    ads->InitializeSdk();
}

void AdManager::OnDestroy() {
    if (initializedToken_)
        if (AdMediation* ads = engine().service<AdMediation>())
            ads->OnSdkInitializedEvent.Unsubscribe(initializedToken_);
    ReleaseSingleInstance(*this, Instance);
}

void AdManager::OnSdkInitialized() {
    Log::Info("Ads Ready");
    if (rewarded) rewarded->InitializeRewardedAds();
    if (interstitial) interstitial->InitializeInterstitialAds();
}

}  // namespace narik
