/*
 * Plays the part of an advert network with bundled cards. A slot for each format and ad unit goes
 * from idle to loading to ready: Load starts that path, a scheduled FinishLoad ends it with a card
 * or a failure, and Show uses the slot up and fills showing_. While showing_ is set, the game's
 * time scale is held at 0, Tick counts real seconds and may grant the reward, and TapClose ends
 * the showing. Outcomes go back through the mediation's Report calls, so Attach must come first,
 * and loads fail until the delay begun by Initialize has passed.
 */
#include "platform/ads/HouseAdProvider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ads/AdMediation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace narik {

namespace {

constexpr const char* kNetworkName = "Narik House";

// A count-down shows whole seconds still to go: 4.2 s left reads 5.
int SecondsLeft(float total, float elapsed) {
    // The small slack absorbs float error: with 3.00005 s left, the ceiling is taken of 2.99995
    // and reads 3, not 4. The max holds the count at 0 once the time is over.
    return std::max(0, static_cast<int>(std::ceil(total - elapsed - 1e-4f)));
}

}  // namespace

HouseAdProvider::HouseAdProvider(Engine& engine, HouseAdSettings settings)
    : engine_(engine), settings_(std::move(settings)) {}

HouseAdProvider::~HouseAdProvider() {
    *alive_ = false;
    // alive_ is already false here, so a delay that still fires does nothing. An open card is
    // closed without a hidden report.
    if (showing_ && view_) view_->Close();
    ResumeGame();
}

void HouseAdProvider::PauseGameBehindCard() {
    // Only the first call saves the scale; a second would save the 0 set below, and ResumeGame
    // would then leave the game frozen.
    if (!timeScaleBehindCard_) timeScaleBehindCard_ = engine_.time().timeScale;
    engine_.SetTimeScale(0.f);
}

void HouseAdProvider::ResumeGame() {
    // An empty value means no card holds the game, so the destructor can call this without
    // overwriting a scale set elsewhere.
    if (!timeScaleBehindCard_) return;
    engine_.SetTimeScale(*timeScaleBehindCard_);
    timeScaleBehindCard_.reset();
}

HouseAdProvider& HouseAdProvider::Install(Engine& engine, HouseAdSettings settings) {
    auto provider = std::make_unique<HouseAdProvider>(engine, std::move(settings));
    HouseAdProvider& house = *provider;
    AdMediation::Install(engine, std::move(provider));
    engine.AddStageHandler(FrameStage::EndOfFrame, [&engine] {
        // Looked up anew each frame, so nothing ticks if another kind of provider serves. The
        // unscaled delta is needed because the time scale is 0 behind a card.
        if (HouseAdProvider* h = Of(engine)) h->Tick(engine.time().unscaledDeltaTime);
    });
    return house;
}

HouseAdProvider* HouseAdProvider::Of(const Engine& engine) {
    const AdMediation* ads = engine.service<AdMediation>();
    return ads ? dynamic_cast<HouseAdProvider*>(&ads->provider()) : nullptr;
}

void HouseAdProvider::Attach(AdMediation& mediation) { mediation_ = &mediation; }

void HouseAdProvider::Initialize() {
    if (!mediation_) return;
    engine_.scheduler().After(settings_.initializeSeconds, [this, alive = std::weak_ptr<bool>(alive_)] {
        auto token = alive.lock();
        // The token is gone once the provider is destroyed, and false from the start of its
        // destructor; either way `this` must not be touched.
        if (!token || !*token) return;
        initialized_ = true;
        mediation_->ReportInitialized();
    });
}

NetworkReachability HouseAdProvider::Reachability() const {
    // The cards come with the game: the device is online to it unless a test says otherwise.
    return settings_.forceNoInternet ? NetworkReachability::NotReachable
                                     : NetworkReachability::ReachableViaLocalAreaNetwork;
}

bool HouseAdProvider::Serves(const std::string& adUnitId) const {
    return std::find(settings_.adUnitIds.begin(), settings_.adUnitIds.end(), adUnitId) !=
           settings_.adUnitIds.end();
}

HouseAdProvider::Slot& HouseAdProvider::SlotFor(AdFormat format, const std::string& adUnitId) {
    for (Slot& s : slots_)
        if (s.format == format && s.adUnitId == adUnitId) return s;
    // Growing the vector can move the slots, so a reference or pointer to one must not be kept
    // across a call that may add another.
    slots_.push_back(Slot{format, adUnitId});
    return slots_.back();
}

const HouseAdProvider::Slot* HouseAdProvider::FindSlot(AdFormat format, const std::string& adUnitId) const {
    for (const Slot& s : slots_)
        if (s.format == format && s.adUnitId == adUnitId) return &s;
    return nullptr;
}

bool HouseAdProvider::NextOutcome(std::deque<bool>& script, float failureRate) {
    if (!script.empty()) {
        // A script is used up from the front, one entry per outcome. Once it is empty chance
        // decides: at a rate of 0.2, a draw of 0.2 or more succeeds.
        const bool outcome = script.front();
        script.pop_front();
        return outcome;
    }
    if (failureRate <= 0.f) return true;
    return engine_.random().Value() >= failureRate;
}

void HouseAdProvider::ScriptLoads(std::vector<bool> outcomes) {
    scriptedLoads_.assign(outcomes.begin(), outcomes.end());
}

void HouseAdProvider::ScriptShows(std::vector<bool> outcomes) {
    scriptedShows_.assign(outcomes.begin(), outcomes.end());
}

void HouseAdProvider::Load(AdFormat format, const std::string& adUnitId) {
    if (!mediation_) return;
    if (!initialized_) {
        mediation_->ReportLoadFailed(format, adUnitId, {AdErrorInfo::Code::Internal, "not initialised"});
        return;
    }
    if (!Serves(adUnitId)) {
        mediation_->ReportLoadFailed(format, adUnitId, {AdErrorInfo::Code::UnknownAdUnit, "unknown ad unit"});
        return;
    }
    Slot& slot = SlotFor(format, adUnitId);
    // One load at a time per unit, and a loaded advert waits to be shown.
    if (slot.state != SlotState::Idle) return;
    slot.state = SlotState::Loading;
    const float latency = engine_.random().Range(settings_.minLoadSeconds, settings_.maxLoadSeconds);
    engine_.scheduler().After(latency, [this, format, adUnitId, alive = std::weak_ptr<bool>(alive_)] {
        auto token = alive.lock();
        if (token && *token) FinishLoad(format, adUnitId);
    });
}

void HouseAdProvider::FinishLoad(AdFormat format, const std::string& adUnitId) {
    Slot& slot = SlotFor(format, adUnitId);
    if (slot.state != SlotState::Loading) return;
    // Tested when the load ends, and before the script, so an offline load uses up no scripted
    // outcome.
    if (settings_.forceNoInternet) {
        slot.state = SlotState::Idle;
        mediation_->ReportLoadFailed(format, adUnitId, {AdErrorInfo::Code::NoNetwork, "no internet"});
        return;
    }
    if (!NextOutcome(scriptedLoads_, settings_.loadFailureRate)) {
        slot.state = SlotState::Idle;
        Log::Info(std::string("House ads: no ") + ToString(format) + " to fill the request");
        mediation_->ReportLoadFailed(format, adUnitId, {AdErrorInfo::Code::NoFill, "no fill"});
        return;
    }
    const int cards = view_ ? std::max(1, view_->CardCount()) : 1;
    // Drawn at load time, so the loaded report and the later show name the same card.
    slot.card = engine_.random().Range(0, cards);
    slot.state = SlotState::Ready;
    mediation_->ReportLoaded(format, InfoFor(adUnitId, slot.card));
}

bool HouseAdProvider::IsReady(AdFormat format, const std::string& adUnitId) const {
    const Slot* slot = FindSlot(format, adUnitId);
    return slot && slot->state == SlotState::Ready;
}

AdInfo HouseAdProvider::InfoFor(const std::string& adUnitId, int card) const {
    AdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.networkName = kNetworkName;
    info.creativeIdentifier = "kartu-" + std::to_string(card);
    info.revenue = 0.0;  // the house pays itself nothing
    return info;
}

void HouseAdProvider::Show(AdFormat format, const std::string& adUnitId) {
    if (!mediation_) return;
    const Slot* slot = FindSlot(format, adUnitId);
    const int card = slot ? slot->card : 0;
    const AdInfo info = InfoFor(adUnitId, card);
    auto fail = [&](AdErrorInfo::Code code, const char* message) {
        Log::Info(std::string("House ads: the ") + ToString(format) + " could not be shown (" + message +
                  ")");
        mediation_->ReportDisplayFailed(format, {code, message}, info);
    };
    if (!Serves(adUnitId)) return fail(AdErrorInfo::Code::UnknownAdUnit, "unknown ad unit");
    if (!slot || slot->state != SlotState::Ready) return fail(AdErrorInfo::Code::NotReady, "not ready");
    // Refused before the slot changes, so the ready advert is kept for a later show.
    if (showing_) return fail(AdErrorInfo::Code::AlreadyShowing, "another advert is on screen");
    // A shown (or failed) advert is used up either way: the next one needs a new load.
    SlotFor(format, adUnitId).state = SlotState::Idle;
    if (!NextOutcome(scriptedShows_, settings_.displayFailureRate))
        return fail(AdErrorInfo::Code::Internal, "the card could not be drawn");
    Showing s{format, adUnitId, card};
    HouseAdTaps taps{[this] { TapClose(); }, [this] { TapCard(); }};
    // showing_ is set only after the view opens, so a failed open neither pauses the game nor
    // starts a count.
    if (!view_ || !view_->Open(ScreenOf(s), std::move(taps)))
        return fail(AdErrorInfo::Code::NoScreen, "no screen");
    showing_ = s;
    PauseGameBehindCard();
    mediation_->ReportDisplayed(format, info);
    mediation_->ReportRevenuePaid(format, info);
}

HouseAdScreen HouseAdProvider::ScreenOf(const Showing& s) const {
    HouseAdScreen screen;
    screen.format = s.format;
    screen.card = s.card;
    screen.secondsToClose = SecondsLeft(settings_.closeAfterSeconds, s.elapsed);
    if (s.format == AdFormat::Rewarded) {
        screen.secondsToReward = SecondsLeft(settings_.rewardedSeconds, s.elapsed);
        // 6 s of 15 gives 0.4. The test guards the division: with a reward time of 0 the progress
        // is full from the start.
        screen.rewardProgress = settings_.rewardedSeconds > 0.f
                                    ? std::clamp(s.elapsed / settings_.rewardedSeconds, 0.f, 1.f)
                                    : 1.f;
    }
    screen.rewardEarned = s.rewardEarned;
    return screen;
}

std::optional<HouseAdScreen> HouseAdProvider::screen() const {
    if (!showing_) return std::nullopt;
    return ScreenOf(*showing_);
}

void HouseAdProvider::Tick(float unscaledSeconds) {
    if (!showing_) return;
    Showing& s = *showing_;
    s.elapsed += std::max(0.f, unscaledSeconds);
    // rewardEarned limits the reward to one per showing. With the default settings the card can be
    // closed from 5 s and the reward comes at 15 s, so closing in between earns nothing.
    if (s.format == AdFormat::Rewarded && !s.rewardEarned && s.elapsed >= settings_.rewardedSeconds) {
        s.rewardEarned = true;
        mediation_->ReportReward(s.format, AdReward{"Hadiah", 1}, InfoFor(s.adUnitId, s.card));
    }
    if (view_) view_->Refresh(ScreenOf(s));
}

void HouseAdProvider::TapClose() {
    if (!showing_) return;
    // The close button is not there before its count-down ends.
    if (ScreenOf(*showing_).secondsToClose > 0) return;
    // Copied because the reset destroys the original, while the report still needs its unit and
    // card. Clearing showing_ before Close also makes a tap that arrives meanwhile do nothing.
    const Showing s = *showing_;
    showing_.reset();
    if (view_) view_->Close();
    ResumeGame();
    mediation_->ReportHidden(s.format, InfoFor(s.adUnitId, s.card));
}

void HouseAdProvider::TapCard() {
    if (!showing_) return;
    // The card stays up and its count goes on, so each further tap is reported too.
    mediation_->ReportClicked(showing_->format, InfoFor(showing_->adUnitId, showing_->card));
}

}  // namespace narik
