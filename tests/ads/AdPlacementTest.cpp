/*
 * Drives the advert objects over the house provider in simulated frames and checks what the caller
 * of a show request hears, when the overlay opens and shuts, and when the next advert loads. A
 * typical test loads the first adverts, scripts the outcome of coming loads or shows, asks for an
 * advert and then steps frames, because the provider's closing and failure events reach the caller
 * on a later frame. A script has to be set before the tap or request that starts the load it is
 * meant for. A card can be closed only after its count-down, so tests run past closeAfterSeconds
 * before they tap.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ads/AdFixture.h"
#include "ads/IklanManager.h"
#include "platform/engine/Log.h"
#include "shell/ASyncSceneLoader.h"

namespace narik {
namespace {

using AdPlacements = AdFixture;

TEST_F(AdPlacements, failed_loads_back_off_2_4_8_16_32_64_64_seconds_and_a_success_resets_it) {
    StartAdverts();
    interstitial().ShowInterstitial(nullptr);  // uses up the loaded advert
    std::vector<double> failedAt;
    ads->Interstitial.OnAdLoadFailedEvent.Subscribe(
        [&](const std::string&, const AdErrorInfo&) { failedAt.push_back(Now()); });
    // One entry is used per load: eight failures, the ninth load succeeds, and the tenth fails so
    // that the back-off after the reset can be measured. The rewarded advert is already loaded and
    // takes none of them.
    house->ScriptLoads({false, false, false, false, false, false, false, false, true, false});
    house->TapClose();  // nothing to close before the count-down: the card stays
    Run(house->settings().closeAfterSeconds + 0.1f);
    house->TapClose();  // the closed advert starts the next load, which fails eight times
    // The seven back-offs add up to 190 s and the eight loads to 8 s, so the eighth failure comes
    // after about 198 s, well inside the limit.
    ASSERT_TRUE(RunUntil([&] { return failedAt.size() >= 8; }, 400.f));
    // Eight failures leave seven gaps. The wait doubles with each failure and stays at 64 from the
    // sixth on; the first gap, for example, is 2 + 1 = 3 s.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (std::size_t i = 0; i < 7; ++i) {
        // Each gap is the back-off plus the second the next load takes.
        EXPECT_NEAR(failedAt[i + 1] - failedAt[i], expected[i] + kLoadSeconds, 3 * kFrame)
            << "after failure " << i + 1;
    }
    EXPECT_EQ(interstitial().retryAttempt, 8);
    // After the eighth failure come 64 s of back-off and 1 s of loading, 65 s in all.
    ASSERT_TRUE(RunUntil([&] { return InterstitialReady(); }, 70.f)) << "the ninth load succeeds";
    Run(2 * kFrame);  // its loaded event
    EXPECT_EQ(interstitial().retryAttempt, 0);
    interstitial().ShowInterstitial(nullptr);
    Run(house->settings().closeAfterSeconds + 0.1f);
    house->TapClose();
    ASSERT_TRUE(RunUntil([&] { return failedAt.size() >= 9; }, 5.f));
    // RunUntil returns in the frame that sees the ninth failure, so this is the moment the new
    // back-off begins.
    const double reset = Now();
    ASSERT_TRUE(RunUntil([&] { return InterstitialReady(); }, 5.f));
    EXPECT_NEAR(Now() - reset, 2.f + kLoadSeconds, 3 * kFrame)
        << "after the reset the first back-off is 2 s again";
}

TEST_F(AdPlacements, without_internet_the_caller_hears_false_at_once_and_no_overlay_opens) {
    StartAdverts();
    house->settings().forceNoInternet = true;
    EXPECT_EQ(ads->internetReachability(), NetworkReachability::NotReachable);
    for (bool rewardedAdvert : {false, true}) {
        Answers answers;
        if (rewardedAdvert)
            rewarded().ShowRewarded(answers.callback());
        else
            interstitial().ShowInterstitial(answers.callback());
        // No frame has run since the request, so an answer given by a later event would fail here.
        EXPECT_EQ(answers.heard, std::vector<bool>{false}) << "in the same call";
        EXPECT_FALSE(OverlayBlocks());
        Run(0.5f);
        EXPECT_FALSE(house->showing());
        // Half a second later the count is still one: the request is not answered a second time.
        EXPECT_EQ(answers.heard.size(), 1u);
    }
}

TEST_F(AdPlacements,
       an_advert_not_ready_answers_false_starts_a_load_and_the_overlay_goes_by_callback_or_after_5_s) {
    StartAdverts();
    interstitial().ShowInterstitial(nullptr);
    Run(house->settings().closeAfterSeconds + 0.1f);
    house->ScriptLoads({false});  // the load after the closed advert fails: none ready for a while
    house->TapClose();
    // A load takes a whole second, so after 0.1 s the next advert cannot be there yet, whatever
    // its outcome.
    Run(0.1f);
    ASSERT_FALSE(InterstitialReady());

    // The caller closes the overlay from its callback: it flashes open and shuts at once.
    Answers first;
    interstitial().ShowInterstitial([&](bool shown) {
        first.heard.push_back(shown);
        overlay().ClosePanel();
    });
    EXPECT_EQ(first.heard, std::vector<bool>{false});
    EXPECT_FALSE(OverlayBlocks());

    // A caller that leaves it: the overlay holds the screen for 5 s of game time, then goes.
    Run(AdBackgroundPanel::kForceCloseSeconds + 0.1f);  // the first opening's forced close is over
    LogCapture log;
    Answers second;
    rewarded().ShowRewarded(nullptr);  // uses up the rewarded advert
    Run(house->settings().closeAfterSeconds + 0.1f);
    house->ScriptLoads({false, false, false});
    house->TapClose();
    // Besides leaving the rewarded advert unready, this wait lets a forced close still pending
    // from an earlier opening run out; it would otherwise shut the overlay under test too soon.
    Run(AdBackgroundPanel::kForceCloseSeconds + 0.1f);
    ASSERT_FALSE(RewardedReady());
    rewarded().ShowRewarded(second.callback());
    EXPECT_EQ(second.heard, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Rewarded belum siap"));
    EXPECT_TRUE(OverlayBlocks());
    // The two checks, at 4.9 s and 5.1 s after the request, bracket the forced close at 5 s.
    Run(AdBackgroundPanel::kForceCloseSeconds - 0.1f);
    EXPECT_TRUE(OverlayBlocks());
    Run(0.2f);
    EXPECT_FALSE(OverlayBlocks());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Force"));
    EXPECT_TRUE(RunUntil([&] { return RewardedReady(); }, 70.f)) << "the load the request started";
}

TEST_F(AdPlacements,
       the_first_forced_close_shuts_a_second_overlay_early_and_a_double_opening_spins_twice_as_fast) {
    ASSERT_TRUE(engine.LoadScene("Iklan"));
    Run(kFrame);
    AdBackgroundPanel& panel = overlay();
    Transform& sign = *panel.spinnerLoadingScreen;
    panel.OpenPanel();
    // ClosePanel does not cancel the forced close that the opening has set. Opened at 0 s, closed
    // at 1 s and opened again at 3 s, the panel is shut at 5 s by the first opening's timer, which
    // the check at 5.1 s sees.
    Run(1.f);
    panel.ClosePanel();
    Run(2.f);
    panel.OpenPanel();  // at 3 s: its own forced close would come at 8 s
    Run(2.1f);
    EXPECT_FALSE(panel.IsOpen()) << "the first opening's forced close came at 5 s";
    EXPECT_FALSE(sign.parent()->gameObject().activeSelf());

    // Lets the second opening's own forced close, due at 8 s, pass before the spin is measured, so
    // that it cannot shut the panel during the measurement.
    Run(AdBackgroundPanel::kForceCloseSeconds);
    // Gives the turn in degrees, brought into -180 to 180 because the angle read back may wrap.
    // That is unambiguous only for less than half a turn: two spins make 144 degrees in 0.2 s, but
    // 0.25 s would already make 180.
    auto turnIn = [&](float seconds) {
        const float before = sign.localRotation().EulerAngles().z;
        Run(seconds);
        float turned = sign.localRotation().EulerAngles().z - before;
        while (turned > 180.f) turned -= 360.f;
        while (turned < -180.f) turned += 360.f;
        return turned;
    };
    panel.OpenPanel();
    EXPECT_NEAR(turnIn(0.2f), -72.f, 3.f) << "one turn a second, anticlockwise";
    panel.OpenPanel();
    EXPECT_EQ(panel.spinCount(), 2);
    EXPECT_NEAR(turnIn(0.2f), -144.f, 4.f) << "two spins: twice as fast";
    panel.ClosePanel();
    EXPECT_NEAR(turnIn(0.25f), 0.f, 0.01f) << "closing stops both";
    EXPECT_EQ(panel.spinCount(), 0);
}

TEST_F(AdPlacements, the_loading_sign_turns_in_real_time_while_the_game_is_paused) {
    ASSERT_TRUE(engine.LoadScene("Iklan"));
    Run(kFrame);
    overlay().OpenPanel();
    engine.SetTimeScale(0.f);
    const float before = overlay().spinnerLoadingScreen->localRotation().EulerAngles().z;
    Run(0.25f);
    const float after = overlay().spinnerLoadingScreen->localRotation().EulerAngles().z;
    // A quarter of a second at one turn a second is 90 degrees. If the angle wraps, the plain
    // difference is 270, which passes the limit as well.
    EXPECT_GT(std::abs(after - before), 45.f);
    // Twice the forced close's 5 s go by in frames, but none of it is game time at scale 0.
    Run(10.f);
    EXPECT_TRUE(overlay().IsOpen()) << "the forced close waits for game time";
    engine.SetTimeScale(1.f);
    Run(AdBackgroundPanel::kForceCloseSeconds + 0.1f);
    EXPECT_FALSE(overlay().IsOpen());
}

TEST_F(AdPlacements, a_rewarded_advert_closed_early_still_answers_true_and_the_reward_event_only_logs) {
    StartAdverts();
    LogCapture log;
    Answers early;
    rewarded().ShowRewarded(early.callback());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Rewarded siap"));
    ASSERT_TRUE(house->showing());
    // Stops half a second short of the close button, so the tap must do nothing; the 0.6 s that
    // follow end 0.1 s after the button appears.
    Run(house->settings().closeAfterSeconds - 0.5f);
    house->TapClose();
    EXPECT_TRUE(house->showing()) << "no close button before its count-down";
    Run(0.6f);
    ASSERT_EQ(house->screen()->secondsToClose, 0);
    EXPECT_GT(house->screen()->secondsToReward, 0) << "closed before the end";
    house->TapClose();
    EXPECT_TRUE(early.heard.empty()) << "the answer comes with the closing event, on the next frame";
    Run(2 * kFrame);
    EXPECT_EQ(early.heard, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Rewarded success"));
    // The caller has heard true although no reward was earned: the answer hangs on the closing,
    // not on the reward. This check also ensures that the reward line found further down comes
    // from the second advert.
    EXPECT_FALSE(log.Contains(LogLevel::Info, "OnRewardedAdReceivedRewardEvent"));
    EXPECT_FALSE(OverlayBlocks());
    EXPECT_EQ(ads->counts().rewardsReceived, 0);

    ASSERT_TRUE(RunUntil([&] { return RewardedReady(); }, 5.f)) << "the closing loaded the next";
    Answers full;
    rewarded().ShowRewarded(full.callback());
    // Runs past the full length this time, so the reward is earned while the card is still up.
    Run(house->settings().rewardedSeconds + 0.2f);
    EXPECT_TRUE(house->screen()->rewardEarned);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "OnRewardedAdReceivedRewardEvent"));
    EXPECT_TRUE(full.heard.empty()) << "earning the reward answers nothing";
    house->TapClose();
    Run(2 * kFrame);
    EXPECT_EQ(full.heard, std::vector<bool>{true});
    EXPECT_EQ(ads->counts().rewardedShown, 2);
}

TEST_F(AdPlacements, a_display_failure_closes_the_overlay_and_answers_false) {
    StartAdverts();
    house->ScriptShows({false});
    Answers answers;
    interstitial().ShowInterstitial(answers.callback());
    // The failure is reported by an event on a later frame, so straight after the request the
    // overlay is still up; two frames later it has gone.
    EXPECT_TRUE(OverlayBlocks());
    Run(2 * kFrame);
    EXPECT_EQ(answers.heard, std::vector<bool>{false});
    EXPECT_FALSE(OverlayBlocks());
    EXPECT_FALSE(house->showing());
    EXPECT_FALSE(interstitial().hasPendingCallback());
    EXPECT_EQ(ads->counts().displayFailures, 1);
    EXPECT_TRUE(RunUntil([&] { return InterstitialReady(); }, 5.f)) << "the next advert loads";
}

TEST_F(AdPlacements, an_interstitial_shown_and_closed_answers_true_once_and_the_game_waits_behind_it) {
    StartAdverts();
    engine.SetTimeScale(8.f);  // the speed key held
    Answers answers;
    interstitial().ShowInterstitial(answers.callback());
    Run(2 * kFrame);
    EXPECT_TRUE(answers.heard.empty()) << "not while the card is up";
    EXPECT_EQ(ads->counts().interstitialsShown, 1);
    // Taken with the card already up. The exact comparison below works because game time must not
    // move at all, not merely run slower.
    const double shownAt = Now();
    ASSERT_TRUE(RunUntil([&] { return house->screen()->secondsToClose == 0; }, 10.f));
    EXPECT_EQ(Now(), shownAt) << "a full-screen advert stops game time, as the phone's would";
    house->TapClose();
    EXPECT_EQ(engine.time().timeScale, 8.f) << "and gives it back as it was";
    Run(2 * kFrame);
    EXPECT_EQ(answers.heard, std::vector<bool>{true});
    EXPECT_FALSE(OverlayBlocks());
    // At scale 8 these 5 s are 40 s of game time, enough for a late second answer to show itself.
    Run(5.f);
    EXPECT_EQ(answers.heard.size(), 1u);
}

TEST_F(AdPlacements, the_advert_objects_live_across_scenes_and_later_copies_remove_themselves) {
    ASSERT_TRUE(engine.LoadScene("Iklan"));
    Run(kFrame);
    AdManager* manager = AdManager::Instance;
    AdBackgroundPanel* panel = AdBackgroundPanel::instance;
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(panel, nullptr);
    // Loading the scene again creates a second set of advert objects; the frame after it gives the
    // copies time to go. The empty scene that follows creates none, so the instances found
    // afterwards must have outlived their scene.
    ASSERT_TRUE(engine.LoadScene("Iklan"));
    Run(kFrame);
    ASSERT_TRUE(engine.LoadScene("Kosong"));
    Run(kFrame);
    EXPECT_EQ(AdManager::Instance, manager);
    EXPECT_EQ(AdBackgroundPanel::instance, panel);
    EXPECT_EQ(engine.FindObjectsOfType<AdManager>(true).size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<AdBackgroundPanel>(true).size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<AdInterstitial>(true).size(), 1u);
    EXPECT_EQ(manager->interstitial, &interstitial());
    EXPECT_TRUE(RunUntil([&] { return InterstitialReady(); }, 5.f)) << "started once, still serving";
}

TEST_F(AdPlacements, the_account_key_and_ad_units_are_build_settings_never_written_to_the_log) {
    EXPECT_TRUE(ad_build::IsWellFormedAccountKey(ad_build::AccountKey()));
    EXPECT_FALSE(ad_build::IsWellFormedAccountKey(ad_build::AccountKey().substr(1)));
    EXPECT_FALSE(ad_build::IsWellFormedAccountKey(std::string(85, 'a') + "-"));
    EXPECT_FALSE(ad_build::InterstitialAdUnit().empty());
    EXPECT_NE(ad_build::InterstitialAdUnit(), ad_build::RewardedAdUnit());
    // Capturing starts before the scene loads, so the lines written at start-up and by the first
    // loads are searched too.
    LogCapture log;
    StartAdverts();
    // Failed loads bring their own log messages into the search.
    house->ScriptLoads({false, false});
    for (int i = 0; i < 2; ++i) {
        rewarded().ShowRewarded(nullptr);
        interstitial().ShowInterstitial(nullptr);
        Run(house->settings().rewardedSeconds + 1.f);
        house->TapClose();
        Run(10.f);
    }
    // Without a minimum number of lines the search below would pass on an empty log.
    ASSERT_GT(log.Lines().size(), 10u);
    for (const LogLine& line : log.Lines()) {
        EXPECT_EQ(line.text.find(ad_build::AccountKey()), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(ad_build::InterstitialAdUnit()), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(ad_build::RewardedAdUnit()), std::string::npos) << line.text;
    }
}

TEST_F(AdPlacements, an_unknown_ad_unit_fails_to_load_and_to_show) {
    StartAdverts();
    // Changed only after the first load, which still used the valid unit. The request then finds
    // nothing ready for this one, answers false and starts a load that fails with the code checked
    // below.
    interstitial().interstitialAd = "iklan-yang-tidak-ada";
    std::vector<AdErrorInfo::Code> failures;
    ads->Interstitial.OnAdLoadFailedEvent.Subscribe(
        [&](const std::string&, const AdErrorInfo& e) { failures.push_back(e.code); });
    Answers answers;
    interstitial().ShowInterstitial(answers.callback());
    EXPECT_EQ(answers.heard, std::vector<bool>{false});
    // Two frames are far less than the second a load takes: an unknown unit is refused without
    // that wait.
    Run(2 * kFrame);
    ASSERT_FALSE(failures.empty());
    EXPECT_EQ(failures.front(), AdErrorInfo::Code::UnknownAdUnit);
    EXPECT_FALSE(house->showing());
}

}  // namespace
}  // namespace narik

namespace narik {
namespace {

TEST_F(AdPlacements,
       the_empty_advert_interface_listens_for_scene_loads_only_while_enabled_and_calls_nothing_back) {
    // The event is static and may already have listeners, so the counts are compared with this one
    // and not with zero.
    const std::size_t before = ASyncSceneLoader::OnSceneFinishLoaded.Count();
    ASSERT_TRUE(engine.LoadScene("Iklan"));
    Run(kFrame);
    IklanManager* iklan = IklanManager::instance;
    ASSERT_NE(iklan, nullptr);
    EXPECT_EQ(ASyncSceneLoader::OnSceneFinishLoaded.Count(), before + 1);
    bool called = false;
    iklan->InterstitialShowAd([&] { called = true; });
    iklan->RewardedShowAd([&] { called = true; });
    // Even a finished scene load must not set off the callbacks handed over above.
    ASyncSceneLoader::OnSceneFinishLoaded.Invoke();
    EXPECT_FALSE(called);
    iklan->SetEnabled(false);
    EXPECT_EQ(ASyncSceneLoader::OnSceneFinishLoaded.Count(), before);
    iklan->SetEnabled(true);
    EXPECT_EQ(ASyncSceneLoader::OnSceneFinishLoaded.Count(), before + 1);
    ASSERT_TRUE(engine.LoadScene("Iklan"));
    Run(kFrame);
    EXPECT_EQ(IklanManager::instance, iklan) << "one for the whole game";
    EXPECT_EQ(ASyncSceneLoader::OnSceneFinishLoaded.Count(), before + 1) << "the copy never listened";
}

}  // namespace
}  // namespace narik
