#pragma once

#include <string>

#include "ads/AdPlacement.h"

namespace narik {

struct AdInfo;
struct AdErrorInfo;
struct AdReward;

// The rewarded placement: the player watches it to pay the bank bill or the rent. Its answer
// comes from the closing of the advert, whether or not it ran to its end.
class AdRewarded : public AdPlacement {
  public:
    std::string rewardedId;  // the ad-unit identifier, a setting of the build
    int retryAttempt = 0;

    void InitializeRewardedAds();
    void LoadRewardedAd();
    // The callback (may be empty) hears true once an advert was shown and closed, false when none
    // could be shown.
    void ShowRewarded(const Completion& callback);

    void Awake() override;

  protected:
    bool AdvertReady() const override;
    void LoadAdvert() override { LoadRewardedAd(); }
    void ShowLoadedAdvert() override;

  private:
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const AdErrorInfo& error);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const AdInfo& info);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const AdErrorInfo& error,
                                          const AdInfo& info);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdReward& reward,
                                         const AdInfo& info);
};

}  // namespace narik
