/*
 * Plays the main scene in simulated frames and notes the game time at which each interstitial
 * appears, to check the timer that GameManager runs. The advert objects and the wallet come with
 * the scene, and the first frame after loading starts the routine. The cases cover the first wait,
 * the drawn later waits, a paused game, no internet and an advert that is not ready.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ads/AdFixture.h"
#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"

namespace narik {
namespace {

// The play scene's wallet starts the interstitial timer; the advert objects come with the scene.
struct InterstitialRoutine : AdFixture {
    std::vector<double> displayedAt;
    InterstitialRoutine() {
        engine.services().Provide<KeyValueStore>(KeyValueStore::OpenInMemory());
        engine.RegisterScene("Main", [](Engine& e) {
            CreateAdObjects(e);
            e.CreateObject("GameManager").AddComponent<GameManager>();
        });
        ads->Interstitial.OnAdDisplayedEvent.Subscribe(
            [this](const std::string&, const AdInfo&) { displayedAt.push_back(Now()); });
    }
    void StartPlay() {
        ASSERT_TRUE(engine.LoadScene("Main"));
        engine.Frame(kFrame);  // first frame: the routine starts
    }
    // Closes the card as a player does once its close button shows.
    void CloseCardWhenAllowed() {
        ASSERT_TRUE(RunUntil([&] { return house->screen() && house->screen()->secondsToClose == 0; }, 10.f));
        house->TapClose();
    }
};

TEST_F(InterstitialRoutine,
       the_first_interstitial_comes_after_30_seconds_and_the_next_after_a_whole_120_to_299) {
    const double start = Now();
    StartPlay();
    Run(29.8f);
    EXPECT_TRUE(displayedAt.empty());
    EXPECT_FALSE(overlay().IsOpen());
    ASSERT_TRUE(RunUntil([&] { return !displayedAt.empty(); }, 0.5f));
    EXPECT_NEAR(displayedAt[0] - start, 30.0, 3 * kFrame);
    for (int shown = 1; shown < 4; ++shown) {
        CloseCardWhenAllowed();
        ASSERT_TRUE(RunUntil([&] { return static_cast<int>(displayedAt.size()) > shown; }, 310.f));
        // Game time stands still behind a card, so the time the card is up does not count in the
        // gap.
        const double gap = displayedAt[shown] - displayedAt[shown - 1];
        EXPECT_GE(gap, 120.0 - kFrame);
        EXPECT_LT(gap, 299.0 + 2 * kFrame) << "never 300";
        EXPECT_NEAR(gap, std::round(gap), 2 * kFrame) << "whole seconds";
    }
}

TEST_F(InterstitialRoutine, its_waits_are_whole_seconds_from_120_to_299_never_300) {
    // Both start outside the possible range, so the first draw replaces them.
    int lowest = 1000, highest = 0;
    // The range has 180 values, each drawn about 111 times on average, so both ends are
    // practically certain to turn up.
    for (int i = 0; i < 20000; ++i) {
        const int gap = GameManager::NextAdvertGap(engine);
        lowest = std::min(lowest, gap);
        highest = std::max(highest, gap);
    }
    EXPECT_EQ(lowest, 120);
    EXPECT_EQ(highest, 299);
}

TEST_F(InterstitialRoutine, the_timer_stands_still_while_the_game_is_paused) {
    StartPlay();
    Run(10.f);
    engine.SetTimeScale(0.f);
    Run(60.f);
    EXPECT_TRUE(displayedAt.empty());
    engine.SetTimeScale(1.f);
    // 10 s before the pause and 19.8 s after it make 29.8 s of game time, just short of the mark.
    Run(19.8f);
    EXPECT_TRUE(displayedAt.empty());
    EXPECT_TRUE(RunUntil([&] { return !displayedAt.empty(); }, 0.5f));
}

TEST_F(InterstitialRoutine, with_no_internet_the_30_second_mark_passes_without_an_overlay) {
    house->settings().forceNoInternet = true;
    LogCapture log;
    StartPlay();
    Run(31.f);
    // IsOpen below would miss an overlay that opened and shut within a frame; the log would not.
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Open"));
    EXPECT_FALSE(overlay().IsOpen());
    EXPECT_TRUE(displayedAt.empty());
}

TEST_F(InterstitialRoutine, an_interstitial_not_ready_flashes_the_overlay_closed_at_once_and_starts_a_load) {
    // Every load fails until 30 s are past: nothing is ready at the mark.
    house->ScriptLoads(std::vector<bool>(10, false));  // five for each placement
    int loadsFailed = 0;
    ads->Interstitial.OnAdLoadFailedEvent.Subscribe(
        [&](const std::string&, const AdErrorInfo&) { ++loadsFailed; });
    LogCapture log;
    StartPlay();
    // The failures fall at about 1, 4, 9 and 18 s, as the back-off grows from 2 to 16 s. The fifth
    // load is due only at about 34 s, so at the 30 s mark nothing is ready.
    Run(29.9f);
    ASSERT_FALSE(InterstitialReady());
    const int failedBefore = loadsFailed;
    ASSERT_TRUE(RunUntil([&] { return log.Contains(LogLevel::Info, "Interstitial belum siap"); }, 0.3f));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Open"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Close"));
    EXPECT_FALSE(overlay().IsOpen()) << "the routine's callback closed it in the same frame";
    EXPECT_TRUE(displayedAt.empty());
    // Another failure or a ready advert both show that a load ran after the mark.
    EXPECT_TRUE(RunUntil([&] { return loadsFailed > failedBefore || InterstitialReady(); }, 70.f));
}

}  // namespace
}  // namespace narik
