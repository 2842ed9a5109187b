/*
 * Checks the loading screen from the bar's arithmetic up to whole scene loads: in the background,
 * at once, while paused and for an unknown name. GatedStreet blocks the street's preparation after
 * one progress report, so a test can look at the screen in the middle of a load. Such a test has
 * to call Open before it waits for the load to end, or the preparation never returns.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>

#include "platform/math/Vec.h"
#include "platform/ui/Slider.h"
#include "tests/shell/ShellTestRig.h"

namespace narik::test {
namespace {

// Holds the street's background preparation at a chosen progress until the test lets it finish.
struct GatedStreet {
    // Guards open only; reported is atomic because the test polls it without taking the lock.
    std::mutex mutex;
    std::condition_variable cv;
    bool open = false;
    // Negative until the preparation has reported, so a value of 0 or more tells the test that the
    // load is held at the gate.
    std::atomic<float> reported{-1.f};

    // The preparation captures this, so the object must outlive it. Both tests open the gate and
    // run frames until the load is over before they return.
    void Register(ShellRig& rig, float fraction) {
        rig.engine.RegisterScene(
            "Kota",
            [this, fraction](ScenePreparation& p) -> std::any {
                // Reported to the engine before the atomic is set, so a test that sees the atomic
                // change knows the engine already has the progress.
                p.Report(fraction);
                reported = fraction;
                std::unique_lock lock(mutex);
                // The predicate covers an Open that came before the wait as well as a spurious
                // wakeup.
                cv.wait(lock, [this] { return open; });
                return 0;
            },
            [](Engine& e, std::any&) {
                CreateSceneLoader(e);
                CreateAudioManager(e);
                e.CreateObject("Jalan");
            });
    }
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        cv.notify_all();
    }
};

TEST(ASyncSceneLoader, bar_reads_full_at_point_nine_of_progress) {
    struct Case {
        float progress, bar;
    };
    // The bar is progress divided by 0.9 and held within 0 to 1: 0.45 gives 0.5, 1.0 would give
    // 1.11 and is cut to 1, and -0.2 is raised to 0.
    for (Case c : {Case{0.f, 0.f}, {0.45f, 0.5f}, {0.9f, 1.f}, {1.f, 1.f}, {-0.2f, 0.f}})
        EXPECT_FLOAT_EQ(ASyncSceneLoader::SliderValue(c.progress), c.bar) << "progress " << c.progress;
}

TEST(ASyncSceneLoader, background_load_shows_true_progress_then_hides_the_screen) {
    ShellRig rig;
    rig.AddScene("MainMenu");
    GatedStreet street;
    street.Register(rig, 0.5f);
    rig.engine.LoadScene("MainMenu");
    rig.Frames(1);
    int finished = 0;
    // The event is reached through the class and not through the rig, and the handler refers to a
    // local counter, so it has to be unsubscribed before the test returns.
    auto token = ASyncSceneLoader::OnSceneFinishLoaded.Subscribe([&finished] { ++finished; });

    rig.loader().LoadSceneBtn("Kota");
    EXPECT_TRUE(rig.loader().loadingScreenCanvas->activeSelf());
    ASSERT_TRUE(rig.FramesUntil([&] { return street.reported >= 0.f; }));
    rig.Frames(2);
    // Half of the preparation is 0.45 of the load: the bar is half full.
    EXPECT_FLOAT_EQ(rig.loader().loadingSlider->value(), 0.5f);
    EXPECT_EQ(rig.engine.activeSceneName(), "MainMenu");

    street.Open();
    ASSERT_TRUE(rig.FramesUntil([&] { return finished > 0; }));
    EXPECT_EQ(rig.engine.activeSceneName(), "Kota");
    EXPECT_NE(rig.engine.Find("Jalan"), nullptr);
    EXPECT_FALSE(rig.loader().loadingScreenCanvas->activeSelf());
    // Extra frames give a repeated notification the chance to show up in the count.
    rig.Frames(10);
    EXPECT_EQ(finished, 1);
    ASyncSceneLoader::OnSceneFinishLoaded.Unsubscribe(token);
}

TEST(ASyncSceneLoader, load_complete_in_the_first_frame_hides_the_screen_and_tells_once) {
    ShellRig rig;
    rig.AddScene("MainMenu");
    rig.AddScene("Rumah");
    rig.engine.LoadScene("MainMenu");
    rig.Frames(1);
    int finished = 0;
    auto token = ASyncSceneLoader::OnSceneFinishLoaded.Subscribe([&finished] { ++finished; });

    // Between frames a scene without background work switches at once, inside the first step.
    rig.loader().LoadSceneBtn("Rumah");
    EXPECT_EQ(rig.engine.activeSceneName(), "Rumah");
    EXPECT_FALSE(rig.loader().loadingScreenCanvas->activeSelf());
    EXPECT_EQ(finished, 1);
    rig.Frames(5);
    EXPECT_EQ(finished, 1);
    // The loader kept across the load is the same one, and the scene's second copy went away.
    EXPECT_EQ(rig.engine.FindObjectsOfType<ASyncSceneLoader>(true).size(), 1u);
    ASyncSceneLoader::OnSceneFinishLoaded.Unsubscribe(token);
}

TEST(ASyncSceneLoader, spinner_turns_at_its_speed_in_real_time_while_paused) {
    ShellRig rig;
    rig.AddScene("MainMenu");
    GatedStreet street;
    street.Register(rig, 0.2f);
    rig.engine.LoadScene("MainMenu");
    rig.Frames(1);
    rig.engine.SetTimeScale(0.f);
    rig.loader().LoadSceneBtn("Kota");
    Transform& spinner = *rig.loader().spinnerLoadingScreen;
    float before = spinner.localRotation().EulerAngles().z;
    double gameTimeBefore = rig.engine.time().time;
    rig.Frames(15);  // a quarter of a second of real time, none of game time
    // At 360 degrees a second, 0.25 s turns the spinner by 90 degrees. DeltaAngle gives the
    // shortest signed turn, so this stays unambiguous below half a turn, and abs drops the
    // direction.
    float turned = math::DeltaAngle(before, spinner.localRotation().EulerAngles().z);
    EXPECT_NEAR(std::abs(turned), 0.25f * std::abs(rig.loader().rotateSpeed), 0.01f);
    EXPECT_FLOAT_EQ(std::abs(rig.loader().rotateSpeed), 360.f);
    EXPECT_DOUBLE_EQ(rig.engine.time().time, gameTimeBefore);
    street.Open();
    ASSERT_TRUE(rig.FramesUntil([&] { return !rig.loader().loading(); }));
}

TEST(ASyncSceneLoader, unknown_scene_leaves_no_loading_screen_behind) {
    ShellRig rig;
    rig.AddScene("MainMenu");
    rig.engine.LoadScene("MainMenu");
    rig.Frames(1);
    rig.loader().LoadSceneBtn("Nowhere");
    rig.Frames(1);
    EXPECT_FALSE(rig.loader().loadingScreenCanvas->activeSelf());
    EXPECT_EQ(rig.engine.activeSceneName(), "MainMenu");
}

}  // namespace
}  // namespace narik::test
