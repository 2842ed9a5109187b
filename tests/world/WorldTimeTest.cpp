/*
 * Checks the game clock as a whole: starting from the saved time, stepping minute by minute,
 * jumping, saving and showing itself on screen. The saved text is read when the clock starts on
 * its first frame, which also adds a minute at once, so expected times sit one minute past the
 * saved ones. Ordinary minutes are announced but not saved; jumps, SaveTime, quitting and
 * destroying a started clock do write the store. Tests that need a save to outlast the rig use a
 * temporary directory, the others a store in memory.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"
#include "world/WorldClockRig.h"
#include "world/WorldTimeDisplay.h"

namespace narik {
namespace {

using test::Clock;
using test::WorldClockRig;

// The clock with its display, as the street's screen shows it.
struct ClockWithDisplay : WorldClockRig {
    Text* timeText = nullptr;
    Text* dayText = nullptr;

    explicit ClockWithDisplay(const std::filesystem::path& dir = {}) : WorldClockRig(dir) {}

    // The display and its texts are wired before the first frame, so they already exist when the
    // clock announces its first minute.
    void BuildAll(bool testing = false) {
        WorldTime& clock = Build(testing);
        auto& display = engine.CreateObject("WaktuHUD").AddComponent<WorldTimeDisplay>();
        timeText = &engine.CreateObject("Jam").AddComponent<Text>();
        dayText = &engine.CreateObject("Hari").AddComponent<Text>();
        display.worldTime = &clock;
        display.displayTimeText = timeText;
        display.displayDayText = dayText;
    }
};

TEST(WorldTime, fresh_install_shows_0601_minggu_on_the_first_frame) {
    ClockWithDisplay rig;
    rig.BuildAll();
    rig.Frames(1);
    EXPECT_EQ(rig.clock->currentTime, Clock("06:01:00"));
    EXPECT_EQ(rig.timeText->text, "06:01");
    EXPECT_EQ(rig.dayText->text, "Minggu");
    // The fresh clock begins at 06:00 and its first frame makes it 06:01; that step is announced
    // once, like any other minute.
    ASSERT_EQ(rig.announced.size(), 1u);
    EXPECT_EQ(rig.announced[0], Clock("06:01:00"));
    // The minute routine does not save: the store still has nothing of the clock.
    EXPECT_FALSE(rig.store.HasKey(keys::kSavedTime));
}

TEST(WorldTime, eighteen_hours_later_it_is_monday_midnight_saved_with_the_day) {
    // Declared outside the inner block so that the directory outlives the first rig and the second
    // one can open the same store.
    test::TempDir dir;
    {
        ClockWithDisplay rig(dir.Path());
        rig.BuildAll();
        rig.Frames(1);             // 06:01
        // 06:01 plus 1079 minutes is 24:00, so the day count becomes 1. With the first frame's
        // minute that makes 1080 announcements.
        rig.Minutes(18 * 60 - 1);  // one in-game minute per second of play
        EXPECT_EQ(rig.timeText->text, "00:00");
        EXPECT_EQ(rig.dayText->text, "Senin");
        EXPECT_EQ(rig.announced.size(), static_cast<std::size_t>(18 * 60));
        // Exact equality works because 0.125 has no rounding error in binary: one frame of 0.125 s
        // plus 1079 s of play.
        EXPECT_EQ(rig.engine.time().time, 18 * 60 * 1.0 - 1.0 + rig.frame);
        rig.clock->SaveTime();
        EXPECT_EQ(rig.store.GetString(keys::kSavedTime), "1.00:00:00");
    }
    // The next start resumes from it.
    ClockWithDisplay next(dir.Path());
    next.BuildAll();
    next.Frames(1);
    EXPECT_EQ(next.clock->currentTime, Clock("1.00:01:00"));
    EXPECT_EQ(next.dayText->text, "Senin");
}

// The weekday is the day count modulo seven: 12.23:59 rolls over to day 13, and 13 % 7 = 6 is
// Sabtu. The negative clock moves from -2 days to -1 day 23:59; the text drops the sign, and day
// -1 has no weekday.
TEST(WorldTime, saved_clocks_resume_with_their_weekday) {
    struct Case {
        const char* saved;
        const char* shownTime;
        const char* shownDay;
    } cases[] = {{"06:00:00", "06:01", "Minggu"},
                 {"1.07:30:00", "07:31", "Senin"},
                 {"12.23:59:00", "00:00", "Sabtu"},
                 {"5.18:00:00", "18:01", "Jumat"},
                 {"-2.00:00:00", "23:59", "Hari Ayam Goyeng"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        ClockWithDisplay rig;
        rig.Saved(c.saved);
        rig.BuildAll();
        rig.Frames(1);
        EXPECT_EQ(rig.timeText->text, c.shownTime);
        EXPECT_EQ(rig.dayText->text, c.shownDay);
    }
}

TEST(WorldTime, weekday_names_run_from_minggu_and_anything_else_is_the_joke_name) {
    const char* names[] = {"Minggu", "Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu"};
    for (int d = 0; d < 7; ++d) EXPECT_EQ(WorldTimeDisplay::GetDayName(d), names[d]) << d;
    // GetDayName does not wrap: 7 gets the joke name rather than Minggu, so the day must be
    // reduced to 0..6 before the call.
    for (int d : {-1, -6, 7, 100}) EXPECT_EQ(WorldTimeDisplay::GetDayName(d), "Hari Ayam Goyeng") << d;
}

TEST(WorldTime, eight_hours_of_sleep_at_2300_announce_481_minutes_and_save_day_one_0700) {
    test::TempDir dir;
    {
        WorldClockRig rig(dir.Path());
        rig.Saved("22:59:00");
        rig.Build();
        rig.Frames(1);  // 23:00
        ASSERT_EQ(rig.clock->currentTime, Clock("23:00:00"));
        // Drops the 23:00 announced by the first frame, which would otherwise make the count 482.
        rig.announced.clear();
        std::vector<TimeSpan> seenAsCurrent;
        rig.clock->WorldTimeChanged.Subscribe(
            [&](WorldTime& sender, TimeSpan) { seenAsCurrent.push_back(sender.currentTime); });

        rig.clock->AddHours(8);

        // Eight hours are 480 steps, and both ends are announced, hence 481. Entry 60 is one hour
        // after 23:00, which is midnight.
        ASSERT_EQ(rig.announced.size(), 481u);
        EXPECT_EQ(rig.announced.front(), Clock("23:00:00"));  // the minute it started from, again
        EXPECT_EQ(rig.announced[1], Clock("23:01:00"));
        EXPECT_EQ(rig.announced[60], Clock("1.00:00:00"));
        EXPECT_EQ(rig.announced.back(), Clock("1.07:00:00"));
        for (std::size_t i = 1; i < rig.announced.size(); ++i)
            ASSERT_EQ(rig.announced[i] - rig.announced[i - 1], TimeSpan::FromMinutes(1)) << i;
        // During the catch-up the clock already holds the new time.
        for (TimeSpan t : seenAsCurrent) ASSERT_EQ(t, Clock("1.07:00:00"));
        EXPECT_EQ(rig.clock->currentTime, Clock("1.07:00:00"));
        // Checked while the rig is still alive, so the flush must come from the jump itself and
        // not from tearing the scene down.
        EXPECT_EQ(rig.store.PendingCount(), 0u);  // saved with a flush
    }
    EXPECT_EQ(KeyValueStore::Open(dir.Path())->GetString(keys::kSavedTime), "1.07:00:00");
}

TEST(WorldTime, a_backward_jump_sets_the_time_without_announcing) {
    WorldClockRig rig;
    rig.Saved("10:00:00");
    rig.Build();
    rig.Frames(1);
    rig.announced.clear();
    // The first frame made it 10:01, so two hours back is 08:01. Though nobody is told, the new
    // time is still saved.
    rig.clock->AddHours(-2);
    EXPECT_EQ(rig.clock->currentTime, Clock("08:01:00"));
    EXPECT_TRUE(rig.announced.empty());
    EXPECT_EQ(rig.store.GetString(keys::kSavedTime), "08:01:00");
}

TEST(WorldTime, set_time_goes_to_the_next_occurrence_of_the_time_of_day) {
    // `announced` is the distance in minutes plus one, as the starting minute is announced again:
    // 07:00 to the next 06:00 is 23 hours, so 1380 + 1.
    struct Case {
        const char* now;
        const char* after;
        std::size_t announced;
    } cases[] = {{"05:00:00", "06:00:00", 61},             // later today
                 {"07:00:00", "1.06:00:00", 23 * 60 + 1},  // passed: tomorrow
                 {"06:00:00", "1.06:00:00", 24 * 60 + 1},  // exactly now: a full day ahead
                 {"3.05:59:00", "3.06:00:00", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        WorldClockRig rig;
        rig.Build();
        rig.Frames(1);
        // Set directly after the first frame, so the jump starts from exactly this time and not a
        // minute later; clearing the list then removes the 06:01 of that frame.
        rig.clock->currentTime = Clock(c.now);
        rig.announced.clear();
        rig.clock->SetTime(6, 0);
        EXPECT_EQ(rig.clock->currentTime, Clock(c.after));
        EXPECT_EQ(rig.announced.size(), c.announced);
        EXPECT_EQ(rig.announced.front(), Clock(c.now));
        EXPECT_EQ(rig.announced.back(), Clock(c.after));
        EXPECT_EQ(rig.store.GetString(keys::kSavedTime), TimeSpan(Clock(c.after)).ToString());
    }
}

TEST(WorldTime, set_time_refuses_what_is_not_a_time_of_day) {
    WorldClockRig rig;
    rig.Build();
    rig.Frames(1);
    // Capturing starts after the first frame, so the four warnings counted below come from the
    // four refused calls.
    LogCapture log;
    for (auto [h, m] : {std::pair{24, 0}, {-1, 0}, {6, 60}, {6, -1}}) rig.clock->SetTime(h, m);
    EXPECT_EQ(rig.clock->currentTime, Clock("06:01:00"));
    // The one entry is the first frame's 06:01: a refused call neither moves the clock, announces
    // nor saves.
    EXPECT_EQ(rig.announced.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    EXPECT_FALSE(rig.store.HasKey(keys::kSavedTime));
}

TEST(WorldTime, test_mode_keeps_the_time_and_keeps_the_minutes_coming) {
    ClockWithDisplay rig;
    rig.Saved("2.14:30:00");
    rig.BuildAll(/*testing=*/true);
    rig.Frames(1);
    rig.Minutes(5);
    // One announcement from the first frame and five from the minutes after it. They keep coming
    // so that listeners still run, but each carries the unchanged saved time.
    ASSERT_EQ(rig.announced.size(), 6u);
    for (TimeSpan t : rig.announced) EXPECT_EQ(t, Clock("2.14:30:00"));
    EXPECT_EQ(rig.clock->currentTime, Clock("2.14:30:00"));
    EXPECT_EQ(rig.timeText->text, "14:30");
    EXPECT_EQ(rig.dayText->text, "Selasa");
}

TEST(WorldTime, pausing_stops_the_clock_and_the_speed_key_runs_it_eight_times_as_fast) {
    struct Case {
        float timeScale;
        int minutesIn10s;
    } cases[] = {{0.f, 0}, {1.f, 10}, {8.f, 80}};
    for (Case c : cases) {
        SCOPED_TRACE(c.timeScale);
        WorldClockRig rig;
        // 1/64 s times 8 is 0.125 s of game time per frame, and 640 such frames are 80 s, or 80
        // in-game minutes.
        rig.frame = 1.f / 64;  // at eight times the pace a frame stays under the step limit
        rig.Build();
        rig.Frames(1);  // 06:01
        // Set after the first frame, so all three cases begin at 06:01, the paused one too.
        rig.engine.SetTimeScale(c.timeScale);
        rig.Frames(640);  // ten seconds of real time
        EXPECT_EQ(rig.clock->currentTime, Clock("06:01:00") + TimeSpan::FromMinutes(c.minutesIn10s));
    }
}

TEST(WorldTime, an_unreadable_saved_time_starts_at_0600_logs_once_and_is_replaced_at_the_next_save) {
    for (const char* bad : {"garbage", "25:00:00", "", "06:00:00:00", "1.07:60:00x"}) {
        SCOPED_TRACE(bad);
        WorldClockRig rig;
        rig.Saved(bad);
        // Capturing must begin before the first frame, since the saved text is read when the clock
        // starts.
        LogCapture log;
        rig.Build();
        rig.Frames(1);
        rig.Minutes(3);
        // The clock runs on from the fresh-install time.
        EXPECT_EQ(rig.clock->currentTime, Clock("06:04:00"));
        // Still one error after four minutes: the bad text is reported when it is read, not again
        // at each step.
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "saved time"));
        EXPECT_EQ(rig.store.GetString(keys::kSavedTime), bad);  // left alone until a save
        rig.clock->SaveTime();
        EXPECT_EQ(rig.store.GetString(keys::kSavedTime), "06:04:00");
    }
}

TEST(WorldTime, leaving_the_scene_keeps_the_clock_for_the_next_one) {
    test::TempDir dir;
    WorldClockRig rig(dir.Path());
    rig.Saved("1.20:00:00");
    rig.Build();
    rig.Frames(1);
    rig.Minutes(4);  // 20:05
    // Destroying the clock writes its time and flushes it, so a clock made later in the same
    // engine finds 20:05 in the store.
    rig.engine.Destroy(rig.clock->gameObject());
    EXPECT_EQ(rig.store.GetString(keys::kSavedTime), "1.20:05:00");
    EXPECT_EQ(rig.store.PendingCount(), 0u);

    // The room's clock picks it up; the one minute its routine adds at once is the only step.
    auto& room = rig.engine.CreateObject("WorldTimeKamar").AddComponent<WorldTime>();
    // One frame is enough, as the first minute does not wait for a full minute's length to pass.
    rig.Frames(1);
    EXPECT_EQ(room.currentTime, Clock("1.20:06:00"));
}

TEST(WorldTime, a_clock_gone_before_its_first_frame_leaves_the_saved_time_alone) {
    WorldClockRig rig;
    rig.Saved("4.09:15:00");
    rig.Build();
    // This clock never started, so it never read 4.09:15. Saving on the way out would overwrite
    // the player's time with a value that was not loaded.
    rig.engine.Destroy(rig.clock->gameObject());
    rig.Frames(1);
    EXPECT_EQ(rig.store.GetString(keys::kSavedTime), "4.09:15:00");
}

TEST(WorldTime, quitting_saves_the_clock) {
    WorldClockRig rig;
    rig.Build();
    rig.Frames(1);
    rig.Minutes(2);
    // 06:01 plus two minutes is 06:03. Those minutes did not save themselves, so the stored value
    // has to come from quitting.
    rig.engine.Quit();
    EXPECT_EQ(rig.store.GetString(keys::kSavedTime), "06:03:00");
}

}  // namespace
}  // namespace narik
