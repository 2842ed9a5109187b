/*
 * Checks that scheduled actions run when the clock announces their hour and minute. ScheduleRig
 * hangs a WorldTimeEvent on the rig's clock and logs the name of each action that runs, so order
 * and repeats both show in `ran`. Actions answer to announcements, not to the time the clock
 * holds, which is why jumps replay the minutes they pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/WorldClockRig.h"
#include "world/WorldTimeEvent.h"

namespace narik {
namespace {

using test::Clock;
using test::WorldClockRig;

// The clock with a schedule list; every action that runs writes its name into `ran`.
struct ScheduleRig : WorldClockRig {
    WorldTimeEvent* events = nullptr;
    std::vector<std::string> ran;

    WorldTimeEvent& Schedules(const char* saved) {
        Saved(saved);
        WorldTime& clock = Build();
        events = &engine.CreateObject("Jadwal").AddComponent<WorldTimeEvent>();
        events->worldTime = &clock;
        return *events;
    }
    // The action keeps a pointer to this rig, so the rig must outlive the schedule and stay where
    // it is; the name is copied into it.
    void Add(int hour, int minute, const std::string& name) {
        events->schedules.push_back({hour, minute, [this, name] { ran.push_back(name); }});
    }
};

TEST(WorldTimeEvent, runs_a_schedule_when_the_clock_reaches_its_minute_once_a_day) {
    ScheduleRig rig;
    rig.Schedules("17:57:00");
    rig.Add(18, 0, "lampu nyala");
    rig.Add(6, 0, "lampu mati");
    rig.Frames(1);  // 17:58
    rig.Minutes(1);
    EXPECT_TRUE(rig.ran.empty());
    rig.Minutes(1);  // 18:00
    EXPECT_EQ(rig.ran, (std::vector<std::string>{"lampu nyala"}));
    // 720 minutes from 18:00 end exactly on 06:00, and the next 720 on 18:00 again.
    rig.Minutes(12 * 60);  // through the night to 06:00
    EXPECT_EQ(rig.ran, (std::vector<std::string>{"lampu nyala", "lampu mati"}));
    rig.Minutes(12 * 60);  // and the next evening
    EXPECT_EQ(rig.ran, (std::vector<std::string>{"lampu nyala", "lampu mati", "lampu nyala"}));
}

TEST(WorldTimeEvent, of_two_schedules_for_one_minute_only_the_first_runs) {
    ScheduleRig rig;
    rig.Schedules("17:59:00");
    rig.Add(18, 0, "pertama");
    rig.Add(18, 0, "kedua");
    // The neighbouring minute shows that the first match ends the search for that one
    // announcement, not for the following ones.
    rig.Add(18, 1, "sesudahnya");
    rig.Frames(1);  // 18:00
    rig.Minutes(1);
    EXPECT_EQ(rig.ran, (std::vector<std::string>{"pertama", "sesudahnya"}));
}

TEST(WorldTimeEvent, a_first_match_without_an_action_keeps_the_later_one_from_running) {
    ScheduleRig rig;
    rig.Schedules("17:59:00");
    // An empty action still counts as the match: nothing is called, and the search goes no
    // further.
    rig.events->schedules.push_back({18, 0, nullptr});
    rig.Add(18, 0, "kedua");
    rig.Frames(1);
    EXPECT_TRUE(rig.ran.empty());
}

TEST(WorldTimeEvent, the_minute_a_jump_starts_from_runs_twice) {
    ScheduleRig rig;
    rig.Schedules("17:59:00");
    rig.Add(18, 0, "magrib");
    rig.Frames(1);  // 18:00: once as the clock reaches it
    ASSERT_EQ(rig.ran.size(), 1u);
    rig.clock->AddHours(1);  // 18:00 again, as the jump's first announcement
    EXPECT_EQ(rig.ran.size(), 2u);
}

TEST(WorldTimeEvent, a_minute_slept_through_still_runs_within_the_jump) {
    ScheduleRig rig;
    rig.Schedules("22:59:00");
    rig.Add(6, 0, "subuh");
    rig.Add(3, 30, "sahur");
    rig.Frames(1);  // 23:00
    rig.clock->AddHours(8);
    // The order is that of the clock, not of the list: 03:30 comes before 06:00 though it was
    // added second.
    EXPECT_EQ(rig.ran, (std::vector<std::string>{"sahur", "subuh"}));
    // A jump of more than a day passes each minute more than once.
    rig.ran.clear();
    // From 1.07:00 to 3.07:00 the clock passes 03:30 and 06:00 twice each, which makes four runs.
    rig.clock->AddHours(48);
    EXPECT_EQ(rig.ran.size(), 4u);
}

TEST(WorldTimeEvent, schedules_go_by_the_time_of_day_whatever_the_day) {
    ScheduleRig rig;
    rig.Schedules("41.11:59:00");
    rig.Add(12, 0, "zuhur");
    rig.Frames(1);
    EXPECT_EQ(rig.ran.size(), 1u);
}

TEST(WorldTimeEvent, a_schedule_list_gone_with_its_object_hears_nothing_more) {
    ScheduleRig rig;
    rig.Schedules("17:59:00");
    rig.Add(18, 1, "nanti");
    rig.Frames(1);
    // Destroyed at 18:00, one minute before its schedule is due. The clock lives on and keeps
    // announcing, so the list must have unsubscribed or its handler would be called on a dead
    // object.
    rig.engine.Destroy(rig.events->gameObject());
    rig.Minutes(2);
    EXPECT_TRUE(rig.ran.empty());
    EXPECT_EQ(rig.clock->WorldTimeChanged.Count(), 1u);  // only the rig's own recorder is left
}

}  // namespace
}  // namespace narik
