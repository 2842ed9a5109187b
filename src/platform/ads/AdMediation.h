#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ads/AdProvider.h"
#include "platform/ads/AdTypes.h"
#include "platform/engine/Event.h"

namespace narik {

class Engine;
class JsonValue;

// The events of one advert format. Every handler receives the ad-unit identifier first.
struct AdFormatEvents {
    Event<const std::string&, const AdInfo&> OnAdLoadedEvent;
    Event<const std::string&, const AdErrorInfo&> OnAdLoadFailedEvent;
    Event<const std::string&, const AdInfo&> OnAdDisplayedEvent;
    Event<const std::string&, const AdErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
    Event<const std::string&, const AdInfo&> OnAdClickedEvent;
    Event<const std::string&, const AdInfo&> OnAdHiddenEvent;
    Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
    Event<const std::string&, const AdReward&, const AdInfo&> OnAdReceivedRewardEvent;
};

// The game's advert mediation layer: initialise, then load, test and show interstitial and rewarded
// adverts by ad-unit identifier. Whatever the provider behind it reports, from whichever thread, is
// queued and raised on the main thread at the start of the next frame, so handlers may touch scene
// objects freely. It also keeps the run's advert counts for the run report.
class AdMediation {
  public:
    struct Counts {
        int interstitialsShown = 0;  // displayed
        int rewardedShown = 0;
        int loadFailures = 0;
        int displayFailures = 0;
        int rewardsReceived = 0;
        int clicks = 0;
    };

    explicit AdMediation(std::unique_ptr<AdProvider> provider);
    // Provides the layer as a service and delivers the provider's reports at the start of every
    // frame.
    static AdMediation& Install(Engine& engine, std::unique_ptr<AdProvider> provider);
    // Adds the "ads" member (shown, failed) to the engine's run report, when both are installed.
    static void AddToReport(Engine& engine);

    // --- Calls ---
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void ShowInterstitial(const std::string& adUnitId);
    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId);
    NetworkReachability internetReachability() const { return provider_->Reachability(); }

    // --- Events, raised on the main thread only ---
    Event<> OnSdkInitializedEvent;
    AdFormatEvents Interstitial;
    AdFormatEvents Rewarded;

    // --- What providers report (any thread) ---
    void ReportInitialized();
    void ReportLoaded(AdFormat format, const AdInfo& info);
    void ReportLoadFailed(AdFormat format, const std::string& adUnitId, const AdErrorInfo& error);
    void ReportDisplayed(AdFormat format, const AdInfo& info);
    void ReportDisplayFailed(AdFormat format, const AdErrorInfo& error, const AdInfo& info);
    void ReportClicked(AdFormat format, const AdInfo& info);
    void ReportHidden(AdFormat format, const AdInfo& info);
    void ReportRevenuePaid(AdFormat format, const AdInfo& info);
    void ReportReward(AdFormat format, const AdReward& reward, const AdInfo& info);

    // Raises everything reported so far, in the order it was reported. Main thread.
    void Deliver();

    const Counts& counts() const { return counts_; }
    void Fill(JsonValue& report) const;
    AdProvider& provider() const { return *provider_; }

  private:
    AdFormatEvents& EventsOf(AdFormat format) {
        return format == AdFormat::Interstitial ? Interstitial : Rewarded;
    }
    void Post(std::function<void()> delivery);

    std::unique_ptr<AdProvider> provider_;
    bool initialized_ = false;
    Counts counts_;
    std::mutex mutex_;
    std::vector<std::function<void()>> queued_;
};

}  // namespace narik
