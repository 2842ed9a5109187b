#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdProvider.h"
#include "platform/ads/HouseAdSettings.h"
#include "platform/ads/HouseAdView.h"

namespace narik {

class Engine;

// The game's own advert provider: it serves the cards bundled with the game, so it needs no
// network. Loads take a random while on game time and may fail, as a network's would; a shown card
// counts its close button down in real time and, for a rewarded advert, the time left to the
// reward. Tests can script the outcome of the next loads and shows.
class HouseAdProvider : public AdProvider {
  public:
    HouseAdProvider(Engine& engine, HouseAdSettings settings);
    ~HouseAdProvider() override;
    // Installs the advert mediation layer with this provider behind it and lets shown cards count
    // down every frame.
    static HouseAdProvider& Install(Engine& engine, HouseAdSettings settings);
    // The house provider behind the engine's mediation layer, if that is what serves.
    static HouseAdProvider* Of(const Engine& engine);

    void Attach(AdMediation& mediation) override;
    void Initialize() override;
    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId) override;
    NetworkReachability Reachability() const override;

    void SetView(std::unique_ptr<HouseAdView> view) { view_ = std::move(view); }
    HouseAdView* view() const { return view_.get(); }
    HouseAdSettings& settings() { return settings_; }

    // The next loads (and shows) succeed or fail as listed, before chance decides again.
    void ScriptLoads(std::vector<bool> outcomes);
    void ScriptShows(std::vector<bool> outcomes);

    bool showing() const { return showing_.has_value(); }
    // The card on screen now, if any.
    std::optional<HouseAdScreen> screen() const;
    // The player's taps, also reachable from tests.
    void TapClose();
    void TapCard();

    // Advances the card on screen by real seconds; the engine calls it every frame.
    void Tick(float unscaledSeconds);

  private:
    enum class SlotState { Idle, Loading, Ready };
    struct Slot {
        AdFormat format;
        std::string adUnitId;
        SlotState state = SlotState::Idle;
        int card = 0;
    };
    struct Showing {
        AdFormat format;
        std::string adUnitId;
        int card = 0;
        float elapsed = 0.f;
        bool rewardEarned = false;
    };
    bool Serves(const std::string& adUnitId) const;
    Slot& SlotFor(AdFormat format, const std::string& adUnitId);
    const Slot* FindSlot(AdFormat format, const std::string& adUnitId) const;
    bool NextOutcome(std::deque<bool>& script, float failureRate);
    void FinishLoad(AdFormat format, const std::string& adUnitId);
    AdInfo InfoFor(const std::string& adUnitId, int card) const;
    HouseAdScreen ScreenOf(const Showing& s) const;
    void PauseGameBehindCard();
    void ResumeGame();

    Engine& engine_;
    HouseAdSettings settings_;
    AdMediation* mediation_ = nullptr;
    std::unique_ptr<HouseAdView> view_;
    std::vector<Slot> slots_;
    std::optional<Showing> showing_;
    std::deque<bool> scriptedLoads_;
    std::deque<bool> scriptedShows_;
    bool initialized_ = false;
    // The game's time scale from before a card went up: a full-screen advert takes the game to the
    // background, as on a phone, so nothing runs on game time behind it.
    std::optional<float> timeScaleBehindCard_;
    // Delayed completions check it, so a provider gone before its loads end is left alone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace narik
