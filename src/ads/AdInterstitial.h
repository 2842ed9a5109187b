#pragma once

#include <string>

#include "ads/AdPlacement.h"

namespace narik {

struct AdInfo;
struct AdErrorInfo;

// The full-screen interstitial placement: shown by the game's interstitial timer and by the
// out-of-fuel and out-of-stamina offers.
class AdInterstitial : public AdPlacement {
  public:
    std::string interstitialAd;  // the ad-unit identifier, a setting of the build
    int retryAttempt = 0;

    void InitializeInterstitialAds();
    void LoadInterstitial();
    // The callback (may be empty) hears true once an advert was shown and closed, false when none
    // could be shown.
    void ShowInterstitial(const Completion& callback);

    void Awake() override;

  protected:
    bool AdvertReady() const override;
    void LoadAdvert() override { LoadInterstitial(); }
    void ShowLoadedAdvert() override;

  private:
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const AdErrorInfo& error);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnInterstitialClickedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const AdInfo& info);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const AdErrorInfo& error,
                                              const AdInfo& info);
};

}  // namespace narik
