/*
 * Runs the audio manager inside small scenes and checks its music, its effects and the click it
 * adds to widgets. Effects are counted as the number sounding before and after a call, which keeps
 * each check independent of sounds still playing from earlier ones. Lookup failures are seen
 * through LogCapture, so the capture has to exist before the call under test. The last test loads
 * several scenes to show that one manager survives and wires each scene's widgets once.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "tests/shell/ShellTestRig.h"

namespace narik::test {
namespace {

// Two scenes with buttons and toggles, some of them hidden, as the menu and the street have.
void AddWidgetScene(ShellRig& rig, const std::string& name, int buttons, int hiddenButtons) {
    // The counts are captured by value because the builder runs at each load of the scene, after
    // this function has returned.
    rig.AddScene(name, [buttons, hiddenButtons](Engine& e) {
        Canvas& canvas = Canvas::Create(e, "Canvas");
        auto* root = canvas.GetComponent<RectTransform>();
        for (int i = 0; i < buttons + hiddenButtons; ++i) {
            RectTransform& rt = RectTransform::Create(e, "Tombol" + std::to_string(i), root);
            rt.gameObject().AddComponent<Button>();
            // The last ones are hidden: with 4 and 2, Tombol4 and Tombol5 are inactive.
            if (i >= buttons) rt.gameObject().SetActive(false);
        }
        RectTransform& toggle = RectTransform::Create(e, "Saklar", root);
        toggle.gameObject().AddComponent<Toggle>();
    });
}

TEST(AudioManager, fresh_start_plays_the_looping_music_with_sound_on) {
    ShellRig rig;
    rig.AddScene("MainMenu");
    rig.engine.LoadScene("MainMenu");
    rig.Frames(1);
    AudioSource& music = *rig.audio().BGMSource;
    // Stops here when there is no clip, since the next line reads through it.
    ASSERT_TRUE(music.clip);
    EXPECT_EQ(music.clip->name(), "BGM_1");
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(music.loop);
    EXPECT_FLOAT_EQ(music.volume, 1.f);
    EXPECT_FALSE(music.mute);
    EXPECT_FALSE(rig.audio().SFXSource->mute);
}

TEST(AudioManager, every_sound_the_game_asks_for_is_in_the_lists) {
    ShellRig rig;
    rig.AddScene("MainMenu");
    rig.engine.LoadScene("MainMenu");
    rig.Frames(1);
    LogCapture log;
    for (const char* name : {"ButtonClick", "Notif", "GetMoney", "FemalePay", "MalePay", "FemaleHit",
                             "MaleHit", "CarHit", "FillBensin"}) {
        // Taken anew for each name, as no frame runs in between and earlier effects may still be
        // sounding.
        std::size_t before = rig.effectsSounding();
        rig.audio().PlaySfx(name, false);
        EXPECT_EQ(rig.effectsSounding(), before + 1) << name;
    }
    rig.audio().PlayMusic("BGM_1", 1.f, true);
    EXPECT_TRUE(rig.audio().BGMSource->isPlaying());
    // A missing name logs a warning, so none here means that each name was found.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST(AudioManager, missing_names_warn_and_play_nothing) {
    ShellRig rig;
    rig.AddScene("MainMenu");
    rig.engine.LoadScene("MainMenu");
    rig.Frames(1);
    LogCapture log;
    rig.audio().PlaySfx("Klakson", false);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sound with name :Klakson not found"));
    EXPECT_EQ(rig.effectsSounding(), 0u);

    // A music name that is missing leaves the music stopped.
    rig.audio().PlayMusic("BGM_9", 1.f, true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sound with name :BGM_9 not found"));
    EXPECT_FALSE(rig.audio().BGMSource->isPlaying());

    // A failed lookup must not block later effects: a known name still takes the count from 0 to
    // 1.
    rig.audio().PlaySfx("Notif", false);
    EXPECT_EQ(rig.effectsSounding(), 1u);
}

TEST(AudioManager, random_pitch_stays_in_its_range_and_plain_effects_play_at_one) {
    ShellRig rig;
    rig.AddScene("MainMenu");
    rig.engine.LoadScene("MainMenu");
    rig.Frames(1);
    // Each starts beyond the opposite end of the expected range, so the first pitch drawn replaces
    // both.
    float lowest = 2.f, highest = 0.f;
    for (int i = 0; i < 200; ++i) {
        rig.audio().PlaySfx("CarHit", true);
        // Read straight after each play, because the next one overwrites the pitch on the shared
        // source.
        lowest = std::min(lowest, rig.audio().SFXSource->pitch);
        highest = std::max(highest, rig.audio().SFXSource->pitch);
    }
    EXPECT_GE(lowest, AudioManager::kMinRandomPitch);
    EXPECT_LE(highest, AudioManager::kMaxRandomPitch);
    EXPECT_LT(lowest, 0.95f);  // it does vary
    EXPECT_GT(highest, 1.05f);
    // The same source still carries the last random pitch, so a plain effect has to set it back to
    // 1.
    rig.audio().PlaySfx("GetMoney", false);
    EXPECT_FLOAT_EQ(rig.audio().SFXSource->pitch, 1.f);
}

TEST(AudioManager, after_three_scene_loads_every_button_and_toggle_clicks_exactly_once) {
    ShellRig rig;
    AddWidgetScene(rig, "MainMenu", 3, 1);
    AddWidgetScene(rig, "Kota", 4, 2);
    rig.engine.LoadScene("MainMenu");
    rig.Frames(1);
    AudioManager* firstManager = &rig.audio();
    // Kota is loaded twice and the menu once more after the first load. A handler added again on a
    // later load would make one press count as two sounds below.
    for (const char* scene : {"Kota", "MainMenu", "Kota"}) {
        rig.loader().LoadSceneBtn(scene);
        rig.Frames(3);
    }
    ASSERT_EQ(rig.engine.activeSceneName(), "Kota");
    EXPECT_EQ(&rig.audio(), firstManager);  // kept across loads; the scenes' copies went away
    EXPECT_EQ(rig.engine.FindObjectsOfType<AudioManager>(true).size(), 1u);

    // Passing true includes inactive objects: Kota has 4 visible and 2 hidden buttons, 6 in all.
    auto buttons = rig.engine.FindObjectsOfType<Button>(true);
    auto toggles = rig.engine.FindObjectsOfType<Toggle>(true);
    ASSERT_EQ(buttons.size(), 6u);
    ASSERT_EQ(toggles.size(), 1u);
    EXPECT_EQ(rig.audio().buttonCount(), 6u);
    for (Button* button : buttons) {
        std::size_t before = rig.effectsSounding();
        button->onClick.Invoke();  // as a press does, hidden ones included
        EXPECT_EQ(rig.effectsSounding(), before + 1) << button->gameObject().name;
        // The source's own count must match too, which ties the click to the effects source.
        EXPECT_EQ(rig.audio().SFXSource->oneShotsPlaying(), before + 1);
    }
    std::size_t before = rig.effectsSounding();
    // Inverting the current value makes this a real change whatever state the toggle started in.
    toggles[0]->SetIsOn(!toggles[0]->isOn());
    EXPECT_EQ(rig.effectsSounding(), before + 1);
}

}  // namespace
}  // namespace narik::test
