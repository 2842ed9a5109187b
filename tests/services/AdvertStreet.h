#pragma once

#include "ads/AdManager.h"
#include "ads/AdRewarded.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/HouseAdProvider.h"
#include "scenes/ads/HouseAdCards.h"
#include "tests/services/ServiceStreet.h"

namespace narik::test {

// The services' street with the game's advert cards; loads never fail and the interstitial timer
// is off, so every advert here is one a service asked for.
struct AdvertStreet : ServiceStreet {
    HouseAdProvider* house = nullptr;
    AdMediation* ads = nullptr;

    AdvertStreet() {
        AttachHouseAdCards(engine);
        house = HouseAdProvider::Of(engine);
        ads = engine.service<AdMediation>();
        house->settings().loadFailureRate = 0.f;
        house->settings().displayFailureRate = 0.f;
        GameManager::Instance->StopRoutine("ShowAdRoutine");
    }
    bool AdvertReady() {
        return RunUntil([&] { return ads->IsRewardedAdReady(AdManager::Instance->rewarded->rewardedId); },
                        10.f);
    }
    // Presses `button` and watches the advert to its close button, as a player does.
    void WatchAdvert(const std::string& button) {
        ASSERT_TRUE(AdvertReady());
        ASSERT_TRUE(Tap(button));
        ASSERT_TRUE(RunUntil([&] { return house->showing(); }, 1.f)) << "the advert came up";
        ASSERT_TRUE(RunUntil([&] { return Shown(kHouseAdCloseButton) != nullptr; }, 40.f));
        ASSERT_TRUE(Tap(kHouseAdCloseButton));
        Run(0.5f);
    }
};

}  // namespace narik::test
