/*
 * Checks how stamina drains, refills and is saved, and how sleeping trades hours on the clock for
 * stamina. The stamina tests play in the street fixture, while the sleep tests load the room
 * through RoomFixture, which nearly stops the clock and records its minute events. Both read the
 * percentage from the HUD text as well as the field, so a value that changes without reaching the
 * screen is caught. Expected numbers rest on UseDefaults, which has to run before any stamina is
 * measured against them.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "core/StoreKeys.h"
#include "platform/app/CommandLine.h"
#include "platform/app/PlatformServices.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/FadeScreen.h"
#include "player/PlayerTidur.h"
#include "player/StaminaPlayer.h"
#include "scenes/GameScenes.h"
#include "tests/support/StreetFixture.h"
#include "tests/support/TempDir.h"
#include "world/WorldTime.h"

namespace narik {
namespace {

using test::StreetFixture;

// The percentage the HUD's stamina row shows.
std::string Shown(const Engine& engine) {
    // Each step of the lookup may fail, and a failure gives a marker text, so a comparison reports
    // a hidden row instead of crashing.
    GameObject* row = engine.Find("StaminaUI");
    Transform* value = row ? row->transform().FindDeep("Persen") : nullptr;
    Text* t = value ? value->gameObject().GetComponentInChildren<Text>() : nullptr;
    return t ? t->text : "<hidden>";
}

// Fixes the maximum at 100 and the drain at one unit a second, so that seconds played equal
// percent lost whatever the scene has configured.
void UseDefaults(StaminaPlayer& s) {
    s.maxStamina = 100.f;
    s.staminaDecreaseRate = 1.f;
}

TEST(StaminaPlayer, a_fresh_game_starts_full_and_thirty_seconds_of_play_leave_seventy) {
    StreetFixture f;
    StaminaPlayer* s = f.engine.FindObjectOfType<StaminaPlayer>();
    ASSERT_NE(s, nullptr);
    UseDefaults(*s);
    EXPECT_FALSE(f.store.HasKey(keys::kStaminaPlayer));
    EXPECT_EQ(Shown(f.engine), "100%");
    // Riding or walking or standing, it falls the same.
    f.Run(10.f);
    ASSERT_TRUE(f.Mount());
    // The run is shortened by the time that passes while mounting, so that the whole comes to
    // thirty seconds: 100 − 30 = 70.
    f.Run(20.f - 0.2f - 2 * StreetFixture::kFrame);
    EXPECT_NEAR(s->currentStamina, 70.f, 0.05f);
    EXPECT_EQ(Shown(f.engine), "70%");
    EXPECT_NEAR(s->staminaBar->fillAmount, 0.7f, 0.001f);
    // It stops at 0 and reads 0%.
    s->currentStamina = 0.5f;
    f.Run(1.f);
    EXPECT_EQ(s->currentStamina, 0.f);
    EXPECT_EQ(Shown(f.engine), "0%");
}

TEST(StaminaPlayer, eating_fills_to_80_at_most_and_brings_more_down_to_80_while_an_advert_gives_a_quarter) {
    StreetFixture f;
    StaminaPlayer* s = f.engine.FindObjectOfType<StaminaPlayer>();
    ASSERT_NE(s, nullptr);
    UseDefaults(*s);
    struct Case {
        float before, eaten, after;
    };
    // Food has its own ceiling of 80: 70 + 20 is cut from 90 to 80, 10 + 20 stays at 30, and 90
    // drops to 80 although the player ate.
    for (Case c : {Case{70, 20, 80}, Case{65, 20, 80}, Case{90, 20, 80}, Case{10, 20, 30}}) {
        s->currentStamina = c.before;
        s->IncreaseStaminaWarteg(c.eaten);
        EXPECT_EQ(s->currentStamina, c.after) << c.before << " + " << c.eaten;
        EXPECT_EQ(Shown(f.engine), StaminaPlayer::PercentText(c.after));
    }
    s->currentStamina = 0.f;
    // A quarter of 100 gives 25 from empty. This path has the full maximum as its ceiling, so 90 +
    // 25 ends at 100 and not at 80.
    s->IncreaseStamina(s->maxStamina * 0.25f);
    EXPECT_EQ(s->currentStamina, 25.f);
    s->currentStamina = 90.f;
    s->IncreaseStamina(25.f);
    EXPECT_EQ(s->currentStamina, 100.f) << "an advert fills to the maximum, not past it";
    // The text rounds up: rounding to the nearest would show 79%.
    EXPECT_EQ(StaminaPlayer::PercentText(79.2f), "80%");
}

TEST(StaminaPlayer, a_test_session_starts_at_80_and_never_falls) {
    StreetFixture f;
    // A saved 30 is put in the store before the load, so reading 80 afterwards shows that a test
    // session ignores the saved value.
    f.store.SetFloat(keys::kStaminaPlayer, 30.f);
    f.Load([] { GameManager::Instance->isTesting = true; });
    StaminaPlayer* s = f.engine.FindObjectOfType<StaminaPlayer>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->currentStamina, 80.f);
    f.Run(5.f);
    EXPECT_EQ(s->currentStamina, 80.f);
}

TEST(StaminaPlayer, the_stamina_is_saved_at_quit_and_when_the_scene_changes) {
    StreetFixture f;
    StaminaPlayer* s = f.engine.FindObjectOfType<StaminaPlayer>();
    ASSERT_NE(s, nullptr);
    // With the drain off, the saved number must equal the one set here, however many frames pass
    // before the save.
    s->staminaDecreaseRate = 0.f;
    s->currentStamina = 55.5f;
    f.engine.Quit();
    EXPECT_FLOAT_EQ(f.store.GetFloat(keys::kStaminaPlayer, -1.f), 55.5f);
    // A value different from the one saved at quit, so that the old entry cannot pass for a save
    // made by the scene change.
    s->currentStamina = 44.f;
    f.engine.LoadScene("Rumah");
    f.Frame();
    EXPECT_FLOAT_EQ(f.store.GetFloat(keys::kStaminaPlayer, -1.f), 44.f);
    // The street's component belongs to the scene just left, so the room's own one is looked up
    // afresh.
    StaminaPlayer* inside = f.engine.FindObjectOfType<StaminaPlayer>();
    ASSERT_NE(inside, nullptr);
    EXPECT_NEAR(inside->currentStamina, 44.f, 0.01f) << "the room reads what the street left";
}

// The room as the game loads it, headless, on a store of its own; its clock keeps still (but for
// its first minute) so that only the sleep moves it.
struct RoomFixture {
    static constexpr float kFrame = 1.f / 60.f;
    // Members are destroyed in reverse order, so the directory, declared before the engine,
    // outlasts it. The store reference comes after the engine because it refers to a service the
    // engine holds.
    test::TempDir dir{"narik-room"};
    Engine engine{1};
    KeyValueStore& store;
    StaminaPlayer* stamina = nullptr;
    WorldTime* clock = nullptr;
    PlayerTidur* tidur = nullptr;
    int events = 0;
    TimeSpan firstEvent, lastEvent;

    RoomFixture() : store(engine.services().Provide<KeyValueStore>(KeyValueStore::OpenInMemory())) {
        AppOptions options;
        options.headless = true;
        options.dataDir = dir.Path().string();
        InstallPlatformServices(engine, options);
        RegisterGameScenes(engine);
        engine.LoadScene("Rumah");
        stamina = engine.FindObjectOfType<StaminaPlayer>();
        clock = engine.FindObjectOfType<WorldTime>();
        tidur = engine.FindObjectOfType<PlayerTidur>();
        // Leaves early when the room lacks one of the three, which is why the tests check for null
        // before using the fixture.
        if (!stamina || !clock || !tidur) return;
        UseDefaults(*stamina);
        // A day this long makes the clock crawl. The frame that follows lets the first minute's
        // event pass before the subscription, so it is not counted.
        clock->dayLength = 1e9f;
        engine.Frame(kFrame);
        // The handler captures this fixture's address, so the fixture must stay where it was built
        // while the clock can still raise events.
        clock->WorldTimeChanged.Subscribe([this](WorldTime&, TimeSpan t) {
            if (events++ == 0) firstEvent = t;
            lastEvent = t;
        });
    }
    void Run(float seconds) {
        // Adding a half rounds to the nearest whole frame; plain truncation could lose a frame
        // when the division lands just under a whole number.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine.Frame(kFrame);
    }
    bool Tap(const std::string& name) {
        GameObject* o = engine.Find(name);
        if (!o) return false;
        const Vec2 at = o->GetComponent<RectTransform>()->screenRect().center();
        Input& input = *engine.service<Input>();
        // Press and release fall in separate frames, so that the interface sees the button go down
        // and then up.
        input.InjectMouseButton(0, true, at);
        engine.Frame(kFrame);
        input.InjectMouseButton(0, false, at);
        engine.Frame(kFrame);
        return true;
    }
    // Walks to the bed (the sleep button shows), opens the panel, picks the hours and sleeps.
    void Sleep(int hours) {
        GameObject* bed = engine.FindWithTag("Kasur");
        const Vec3 at = bed->transform().position();
        // Half a metre beside the bed and on the floor; the frames that follow give the bed time
        // to notice the player. A failed assertion in this helper leaves only the helper, and the
        // calling test goes on.
        tidur->transform().SetPosition({at.x + 0.5f, 0.f, at.z});
        Run(0.2f);
        ASSERT_TRUE(Tap("TombolTidur")) << "the sleep button shows at the bed";
        ASSERT_NE(engine.Find("PanelTidur"), nullptr);
        tidur->sliderTidur->SetValue(static_cast<float>(hours));
        ASSERT_TRUE(Tap("TombolTidurSekarang"));
    }
};

TEST(PlayerTidur, eight_hours_from_empty_fill_the_bar_and_move_the_clock_eight_hours_minute_by_minute) {
    RoomFixture f;
    ASSERT_NE(f.tidur, nullptr);
    // Starting from empty keeps the drain out of the result, as stamina cannot fall below zero
    // during the dark seconds.
    f.stamina->currentStamina = 0.f;
    const TimeSpan before = f.clock->currentTime;
    f.events = 0;
    f.Sleep(8);
    EXPECT_EQ(f.engine.Find("PanelTidur"), nullptr) << "the panel goes as the sleep starts";
    EXPECT_EQ(f.tidur->sekianJamText->text, "8");
    // Dark from a second on; nothing changes until two seconds.
    f.Run(1.5f);
    EXPECT_NEAR(f.tidur->fadeScreen->panelTransisi->color.a, 1.f, 1e-4f);
    EXPECT_EQ(f.clock->currentTime, before);
    EXPECT_EQ(f.stamina->currentStamina, 0.f);
    while (f.clock->currentTime == before && f.events == 0) f.Run(StreetFixture::kFrame);
    // The loop above stops on the frame the sleep takes effect, so the full bar is read before the
    // drain can lower it.
    EXPECT_EQ(f.stamina->currentStamina, 100.f);
    EXPECT_EQ(f.clock->currentTime, before + TimeSpan::FromHours(8));
    // Eight hours are 480 minutes, and counting the starting minute as well makes 481 events.
    EXPECT_EQ(f.events, 481) << "every minute passed over, both ends included";
    EXPECT_EQ(f.firstEvent, before);
    EXPECT_EQ(f.lastEvent, before + TimeSpan::FromHours(8));
    EXPECT_EQ(f.store.GetString(keys::kSavedTime, ""), f.clock->currentTime.ToString()) << "the clock saved";
    EXPECT_EQ(Shown(f.engine), "100%");
    // And the screen clears a second later.
    f.Run(1.1f);
    EXPECT_NEAR(f.tidur->fadeScreen->panelTransisi->color.a, 0.f, 1e-4f);
}

TEST(PlayerTidur, the_hours_give_an_eighth_each_capped_at_the_maximum) {
    struct Case {
        int hours;
        float before, after;
    };
    // An hour is worth 100 / 8 = 12.5. Four hours add 50, so 20 becomes 70 and 60 is cut from 110
    // to 100; twelve hours would give 150 and also stop at 100.
    for (Case c : {Case{4, 60.f, 100.f}, Case{4, 20.f, 70.f}, Case{1, 0.f, 12.5f}, Case{12, 0.f, 100.f}}) {
        RoomFixture f;
        ASSERT_NE(f.tidur, nullptr);
        f.stamina->staminaDecreaseRate = 0.f;  // only the sleep moves it here
        f.stamina->currentStamina = c.before;
        const TimeSpan before = f.clock->currentTime;
        f.Sleep(c.hours);
        // Just past the two-second mark at which the sleep takes effect.
        f.Run(2.1f);
        EXPECT_EQ(f.stamina->currentStamina, c.after) << c.hours << " h from " << c.before;
        EXPECT_EQ(f.clock->currentTime, before + TimeSpan::FromHours(c.hours));
    }
}

TEST(PlayerTidur, the_slider_offers_whole_hours_from_one_to_twelve_and_the_button_only_shows_at_the_bed) {
    RoomFixture f;
    ASSERT_NE(f.tidur, nullptr);
    Slider& slider = *f.tidur->sliderTidur;
    // 5.4 snaps to 5, and values outside the range are pulled to the nearer end. The label is
    // checked too, because it must follow the slider.
    slider.SetValue(5.4f);
    EXPECT_EQ(slider.value(), 5.f);
    EXPECT_EQ(f.tidur->sekianJamText->text, "5");
    slider.SetValue(0.f);
    EXPECT_EQ(slider.value(), 1.f);
    slider.SetValue(30.f);
    EXPECT_EQ(slider.value(), 12.f);
    EXPECT_EQ(f.tidur->sekianJamText->text, "12");
    EXPECT_EQ(f.engine.Find("TombolTidur"), nullptr) << "not in the middle of the room";
    // Sleep itself asserts that the button shows at the bed, so the check after moving away sees
    // it go, not merely stay hidden.
    f.Sleep(3);
    f.tidur->transform().SetPosition({1.2f, 0.f, -1.5f});
    f.Run(0.2f);
    EXPECT_EQ(f.engine.Find("TombolTidur"), nullptr) << "gone once away from the bed";
}

}  // namespace
}  // namespace narik
