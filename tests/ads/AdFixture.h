#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdBackgroundPanel.h"
#include "ads/AdInterstitial.h"
#include "ads/AdManager.h"
#include "ads/AdRewarded.h"
#include "platform/ads/AdBuildSettings.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/HouseAdProvider.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "scenes/ads/AdObjects.h"
#include "scenes/ads/HouseAdCards.h"

namespace narik {

// The advert objects of a scene over the house provider with the game's cards, on a headless
// engine at 60 frames a second. Loads take a fixed second and succeed unless a test scripts them.
struct AdFixture : ::testing::Test {
    static constexpr float kFrame = 1.f / 60.f;
    static constexpr float kLoadSeconds = 1.f;

    Engine engine{7};
    HouseAdProvider* house = nullptr;
    AdMediation* ads = nullptr;

    AdFixture() {
        TweenSystem::Install(engine);
        UiSystem::Install(engine);
        HouseAdSettings settings;
        settings.minLoadSeconds = settings.maxLoadSeconds = kLoadSeconds;
        settings.loadFailureRate = 0.f;
        settings.displayFailureRate = 0.f;
        settings.adUnitIds = {ad_build::InterstitialAdUnit(), ad_build::RewardedAdUnit()};
        house = &HouseAdProvider::Install(engine, settings);
        house->SetView(MakeHouseAdCardView(engine));
        ads = engine.service<AdMediation>();
        engine.RegisterScene("Iklan", [](Engine& e) { CreateAdObjects(e); });
        engine.RegisterScene("Kosong", [](Engine&) {});
    }

    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine.Frame(kFrame);
    }
    // Runs frames until `done` holds or the time is up; false when it never held.
    bool RunUntil(const std::function<bool()>& done, float limitSeconds) {
        for (int i = 0, n = static_cast<int>(limitSeconds / kFrame); i < n; ++i) {
            if (done()) return true;
            engine.Frame(kFrame);
        }
        return done();
    }
    double Now() const { return engine.time().time; }

    // The advert objects made and the layer started, both first adverts loaded.
    void StartAdverts() {
        ASSERT_TRUE(engine.LoadScene("Iklan"));
        ASSERT_TRUE(RunUntil([&] { return InterstitialReady() && RewardedReady(); }, 5.f));
    }
    AdInterstitial& interstitial() const { return *AdManager::Instance->interstitial; }
    AdRewarded& rewarded() const { return *AdManager::Instance->rewarded; }
    AdBackgroundPanel& overlay() const { return *AdBackgroundPanel::instance; }
    bool InterstitialReady() const { return ads->IsInterstitialReady(ad_build::InterstitialAdUnit()); }
    bool RewardedReady() const { return ads->IsRewardedAdReady(ad_build::RewardedAdUnit()); }
    bool OverlayBlocks() const {
        return overlay().IsOpen() && overlay().adInputBlockerPanel->gameObject().activeSelf();
    }
};

// Records every answer a caller of an advert hears.
struct Answers {
    std::vector<bool> heard;
    std::function<void(bool)> callback() {
        return [this](bool shown) { heard.push_back(shown); };
    }
};

}  // namespace narik
