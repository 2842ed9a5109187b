/*
 * Checks how the pause controls change the engine's time scale, by reading the scale itself and by
 * counting what a repeating game-time call does over a known number of frames. PausedStreet builds
 * a scene with the pause controls and a ticker, loads it and runs one frame before a test begins.
 * Tests then press buttons, call the pause methods or inject the space key, and compare ticks
 * before and after a run of frames.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/menu/PauseScreen.h"
#include "shell/PauseButton.h"
#include "tests/shell/ShellTestRig.h"

namespace narik::test {
namespace {

// Counts a delayed call repeating every game second, like the street's timers.
class SecondTicker : public Component {
  public:
    int ticks = 0;
    // InvokeRepeating finds the operation by its name, so it is registered first. The first tick
    // comes one game second after the start, then one per game second.
    void Start() override {
        RegisterOperation("Tick", [this] { ++ticks; });
        InvokeRepeating("Tick", 1.f, 1.f);
    }
};

struct PausedStreet : ShellRig {
    PauseButton* pause = nullptr;
    SecondTicker* ticker = nullptr;
    PausedStreet() {
        // The builder captures `this` and fills both pointers when the scene is built, so they are
        // null until the scene has loaded.
        AddScene("Kota", [this](Engine& e) {
            Canvas& hud = Canvas::Create(e, "Hud");
            pause = &CreatePauseControls(e, *hud.GetComponent<RectTransform>(),
                                         {.menuScene = "MainMenu", .cinetouch = nullptr});
            ticker = &e.CreateObject("Timer").AddComponent<SecondTicker>();
        });
        engine.LoadScene("Kota");
        Frames(1);
    }
    int TicksOver(int frames) {
        int before = ticker->ticks;
        Frames(frames);
        return ticker->ticks - before;
    }
};

TEST(PauseButton, pause_stops_game_time_and_resume_brings_it_back) {
    PausedStreet street;
    street.pause->GetComponent<Button>()->Press();
    EXPECT_FLOAT_EQ(street.engine.time().timeScale, 0.f);
    EXPECT_TRUE(street.pause->pausePanel->activeSelf());
    EXPECT_EQ(street.TicksOver(180), 0);  // three real seconds
    street.pause->GameUnpaused();
    // No frame runs between the call and this check, so GameUnpaused itself must restore the
    // scale.
    EXPECT_FLOAT_EQ(street.engine.time().timeScale, 1.f);
    // 180 frames are three game seconds; the extra frame keeps the third tick inside the run
    // despite float rounding, and a fourth tick is still far off.
    EXPECT_EQ(street.TicksOver(181), 3);
    street.Frames(30);  // the panel eases out in real time
    EXPECT_FALSE(street.pause->pausePanel->activeSelf());
}

TEST(PauseButton, holding_space_runs_game_time_eight_times_as_fast) {
    PausedStreet street;
    street.input->InjectKey(Key::Space, true);
    // The key has to be seen by a frame before the time scale can follow it; the same holds for
    // the release below.
    street.Frames(1);
    EXPECT_FLOAT_EQ(street.engine.time().timeScale, PauseButton::kFastTimeScale);
    // 60 frames at 8/60 of a game second each add up to 8 game seconds, hence 8 ticks.
    EXPECT_EQ(street.TicksOver(60), 8);  // one real second
    street.input->InjectKey(Key::Space, false);
    street.Frames(1);
    EXPECT_FLOAT_EQ(street.engine.time().timeScale, 1.f);
    // 59 frames at normal speed are just under one game second, so at most one tick fits, wherever
    // the ticker stands in its cycle.
    EXPECT_LE(street.TicksOver(59), 1);
}

// Letting go sets the scale to 1, not back to the 0 that pausing had set, and leaves the panel
// open.
TEST(PauseButton, space_under_the_open_panel_runs_the_game_and_letting_go_resumes_it) {
    PausedStreet street;
    street.pause->GamePaused();
    street.input->InjectKey(Key::Space, true);
    street.Frames(1);
    EXPECT_FLOAT_EQ(street.engine.time().timeScale, PauseButton::kFastTimeScale);
    street.input->InjectKey(Key::Space, false);
    street.Frames(1);
    EXPECT_FLOAT_EQ(street.engine.time().timeScale, 1.f);
    EXPECT_TRUE(street.pause->pausePanel->activeSelf());
}

TEST(PauseButton, main_menu_button_loads_the_menu_running) {
    PausedStreet street;
    street.AddScene("MainMenu");
    street.pause->GamePaused();
    Transform* menu = street.pause->pausePanel->transform().FindDeep("MenuUtama");
    ASSERT_NE(menu, nullptr);
    menu->gameObject().GetComponent<Button>()->Press();
    // The scene change takes a number of frames, and it has to get through although pausing has
    // set the time scale to 0.
    ASSERT_TRUE(street.FramesUntil([&] { return street.engine.activeSceneName() == "MainMenu"; }));
    EXPECT_FLOAT_EQ(street.engine.time().timeScale, 1.f);
}

}  // namespace
}  // namespace narik::test
