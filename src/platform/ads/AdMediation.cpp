/*
 * Forwards the game's advert calls to one provider and brings the provider's answers back as
 * events. Each Report call packs its arguments, the event to raise and any count or flag to change
 * into a function that Post queues. Deliver, run in the engine's input stage, takes the queue and
 * runs those functions in order. The mutex guards the queue alone: counts_ and initialized_ change
 * inside the queued functions, so they belong to the thread that calls Deliver.
 */
#include "platform/ads/AdMediation.h"

#include <utility>

#include "platform/app/JsonValue.h"
#include "platform/app/RunReport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace narik {

const char* ToString(AdFormat format) {
    return format == AdFormat::Interstitial ? "interstitial" : "rewarded";
}

const char* ToString(AdErrorInfo::Code code) {
    switch (code) {
        case AdErrorInfo::Code::NoFill:
            return "no fill";
        case AdErrorInfo::Code::NoNetwork:
            return "no network";
        case AdErrorInfo::Code::UnknownAdUnit:
            return "unknown ad unit";
        case AdErrorInfo::Code::NotReady:
            return "not ready";
        case AdErrorInfo::Code::AlreadyShowing:
            return "already showing";
        case AdErrorInfo::Code::NoScreen:
            return "no screen";
        case AdErrorInfo::Code::Internal:
            return "internal";
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return "internal";
}

AdMediation::AdMediation(std::unique_ptr<AdProvider> provider) : provider_(std::move(provider)) {
    provider_->Attach(*this);
}

AdMediation& AdMediation::Install(Engine& engine, std::unique_ptr<AdProvider> provider) {
    AdMediation& ads = engine.services().Provide(std::make_unique<AdMediation>(std::move(provider)));
    // The handler holds a reference to the service, so the service must live as long as the
    // handler can be called.
    engine.AddStageHandler(FrameStage::Input, [&ads] { ads.Deliver(); });
    return ads;
}

void AdMediation::AddToReport(Engine& engine) {
    RunReport* report = engine.service<RunReport>();
    AdMediation* ads = engine.service<AdMediation>();
    // Both services must exist by the time of this call; otherwise it adds no section.
    if (report && ads) report->AddSection([ads](JsonValue& out) { ads->Fill(out); });
}

void AdMediation::InitializeSdk() { provider_->Initialize(); }

void AdMediation::LoadInterstitial(const std::string& adUnitId) {
    provider_->Load(AdFormat::Interstitial, adUnitId);
}

bool AdMediation::IsInterstitialReady(const std::string& adUnitId) const {
    // initialized_ turns true only when Deliver runs the provider's report, so an advert the
    // provider already holds still reads as not ready until then.
    return initialized_ && provider_->IsReady(AdFormat::Interstitial, adUnitId);
}

void AdMediation::ShowInterstitial(const std::string& adUnitId) {
    provider_->Show(AdFormat::Interstitial, adUnitId);
}

void AdMediation::LoadRewardedAd(const std::string& adUnitId) {
    provider_->Load(AdFormat::Rewarded, adUnitId);
}

bool AdMediation::IsRewardedAdReady(const std::string& adUnitId) const {
    return initialized_ && provider_->IsReady(AdFormat::Rewarded, adUnitId);
}

void AdMediation::ShowRewardedAd(const std::string& adUnitId) {
    provider_->Show(AdFormat::Rewarded, adUnitId);
}

void AdMediation::Post(std::function<void()> delivery) {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(delivery));
}

void AdMediation::ReportInitialized() {
    Post([this] {
        initialized_ = true;
        OnSdkInitializedEvent.Invoke();
    });
}

void AdMediation::ReportLoaded(AdFormat format, const AdInfo& info) {
    // format and info are copied into the function, because the caller's references may be gone by
    // the time Deliver runs it.
    Post([this, format, info] { EventsOf(format).OnAdLoadedEvent.Invoke(info.adUnitIdentifier, info); });
}

void AdMediation::ReportLoadFailed(AdFormat format, const std::string& adUnitId, const AdErrorInfo& error) {
    Post([this, format, adUnitId, error] {
        // Counted on delivery, not on report, so a provider's thread does not touch counts_, and
        // the count is already up when the handlers run.
        ++counts_.loadFailures;
        EventsOf(format).OnAdLoadFailedEvent.Invoke(adUnitId, error);
    });
}

void AdMediation::ReportDisplayed(AdFormat format, const AdInfo& info) {
    Post([this, format, info] {
        // The conditional yields the counter itself, so the increment lands on the one that
        // matches the format.
        ++(format == AdFormat::Interstitial ? counts_.interstitialsShown : counts_.rewardedShown);
        EventsOf(format).OnAdDisplayedEvent.Invoke(info.adUnitIdentifier, info);
    });
}

void AdMediation::ReportDisplayFailed(AdFormat format, const AdErrorInfo& error, const AdInfo& info) {
    Post([this, format, error, info] {
        ++counts_.displayFailures;
        EventsOf(format).OnAdDisplayFailedEvent.Invoke(info.adUnitIdentifier, error, info);
    });
}

void AdMediation::ReportClicked(AdFormat format, const AdInfo& info) {
    Post([this, format, info] {
        ++counts_.clicks;
        EventsOf(format).OnAdClickedEvent.Invoke(info.adUnitIdentifier, info);
    });
}

void AdMediation::ReportHidden(AdFormat format, const AdInfo& info) {
    Post([this, format, info] { EventsOf(format).OnAdHiddenEvent.Invoke(info.adUnitIdentifier, info); });
}

void AdMediation::ReportRevenuePaid(AdFormat format, const AdInfo& info) {
    Post([this, format, info] { EventsOf(format).OnAdRevenuePaidEvent.Invoke(info.adUnitIdentifier, info); });
}

void AdMediation::ReportReward(AdFormat format, const AdReward& reward, const AdInfo& info) {
    Post([this, format, reward, info] {
        ++counts_.rewardsReceived;
        EventsOf(format).OnAdReceivedRewardEvent.Invoke(info.adUnitIdentifier, reward, info);
    });
}

void AdMediation::Deliver() {
    // A handler may report again (a hidden advert starts the next load): that waits for the next
    // round, as it would on a real device.
    std::vector<std::function<void()>> batch;
    {
        // The lock ends before the handlers run: one that reports again calls Post, which takes
        // this same non-recursive mutex.
        std::lock_guard lock(mutex_);
        batch.swap(queued_);
    }
    for (auto& delivery : batch) delivery();
}

void AdMediation::Fill(JsonValue& report) const {
    JsonValue ads = JsonValue::Object();
    ads.Set("interstitials_shown", counts_.interstitialsShown);
    ads.Set("rewarded_shown", counts_.rewardedShown);
    ads.Set("load_failures", counts_.loadFailures);
    ads.Set("display_failures", counts_.displayFailures);
    // The sum of the two counts above: 2 failed loads and 1 failed show give 3.
    ads.Set("failures", counts_.loadFailures + counts_.displayFailures);
    ads.Set("rewards_received", counts_.rewardsReceived);
    report.Set("ads", ads);
}

}  // namespace narik
