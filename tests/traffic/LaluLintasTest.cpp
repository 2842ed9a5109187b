/*
 * Exercises a ring of traffic lights together with the cars and physics around it. Crossing builds
 * the manager, lights, lamps and stop lines on a CarTrack that the test declares first, and the
 * tests then advance the shared engine and read the manager's waiting role, the lamps and the log.
 * Some tests follow the role round the ring by time; others trigger lights by hand to enter and
 * leave the crossing and check the verdict. The last two drive a car up to a red light and probe a
 * stop line with rays and a falling box.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GameLayers.h"
#include "platform/engine/Log.h"
#include "traffic/CarTrack.h"
#include "traffic/LaluLintasManager.h"
#include "traffic/LampuLaluLintas.h"

namespace narik {
namespace {

using test::CarTrack;

// A crossing's group of lights, each with its lamps and its stop line.
struct Crossing {
    // The position in listLampuLaluLintas equals indexLampu, and the tests rely on that when they
    // pick a light by index. Posts sit 60 units apart only through their stop lines, so light 0
    // has its line on x = 0 and light 1 on x = 60, well clear of a car driving along x = 0.
    explicit Crossing(CarTrack& t, int lights, float timeWaiting = 10.f) : track(t) {
        GameObject& root = track.engine.CreateObject("Persimpangan");
        manager = &root.AddComponent<LaluLintasManager>();
        manager->timeWaiting = timeWaiting;
        for (int i = 0; i < lights; ++i) {
            GameObject& post =
                track.engine.CreateObject("LampuLaluLintas " + std::to_string(i), &root.transform());
            post.tag = "LampuLaluLintas";
            auto& light = post.AddComponent<LampuLaluLintas>();
            light.laluLintasManager = manager;
            light.indexLampu = i;
            light.lampuMerah = &track.engine.CreateObject("LampuMerah", &post.transform());
            light.lampuHijau = &track.engine.CreateObject("LampuHijau", &post.transform());
            // The box is 0.4 deep around z = 10, so its near face is at z = 9.8, and it spans
            // heights 0.6 to 1.6.
            GameObject& stop = track.Tagged(CarAI::kStopLineTag, layers::kGarisBerhenti,
                                            {60.f * static_cast<float>(i), 1.1f, 10.f}, {4.f, 1.f, 0.4f});
            stop.transform().SetParent(&post.transform(), true);
            light.garisBerhenti = &stop;
            manager->listLampuLaluLintas.push_back(&light);
        }
    }
    // Each call also checks every light: exactly one of its two lamps is on, and its stop line is
    // active exactly while red is. Comparing the result with a one-element vector therefore proves
    // both which light is green and that no other is.
    std::vector<int> Green() const {
        std::vector<int> green;
        for (LampuLaluLintas* l : manager->listLampuLaluLintas) {
            EXPECT_NE(l->lampuHijau->activeSelf(), l->lampuMerah->activeSelf());
            EXPECT_EQ(l->garisBerhenti->activeSelf(), l->lampuMerah->activeSelf()) << "stop line while red";
            if (l->lampuHijau->activeSelf()) green.push_back(l->indexLampu);
        }
        return green;
    }
    // Held by reference, so the CarTrack has to outlive the Crossing.
    CarTrack& track;
    LaluLintasManager* manager = nullptr;
};

TEST(LaluLintas, the_light_in_the_waiting_role_shows_green_and_the_role_moves_round_the_ring) {
    CarTrack track;
    Crossing crossing(track, 4, 10.f);
    track.Step();
    const int first = crossing.manager->waitingIndex();
    EXPECT_EQ(crossing.Green(), std::vector<int>{first});
    // Every change: the next light in the ring, ten seconds after the last one.
    std::vector<double> changes;
    int expected = first;
    // 61 seconds hold six changes of ten seconds each, with a second to spare for changes that
    // land a frame late. A seventh would need about 70 seconds.
    for (float t = 0; t < 61.f; t += CarTrack::kStep) {
        track.Step();
        // Until the role moves, expected still names the current light. Once it moves, expected
        // advances by one with wrap-around, such as 3 to 0, so a skipped light or a step backwards
        // fails the assertion.
        if (crossing.manager->waitingIndex() == expected) continue;
        expected = (expected + 1) % 4;
        ASSERT_EQ(crossing.manager->waitingIndex(), expected);
        EXPECT_EQ(crossing.Green(), std::vector<int>{expected});
        changes.push_back(track.engine.time().time);
    }
    ASSERT_EQ(changes.size(), 6u);
    // A change can only happen on a frame, so the gap may be off by one 0.02 s step; 0.03 allows
    // that step and some rounding.
    for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_NEAR(changes[i] - changes[i - 1], 10.0, 0.03);
}

TEST(LaluLintas, a_group_of_one_keeps_its_light_green_and_zero_time_moves_the_role_every_frame) {
    CarTrack track;
    Crossing single(track, 1, 5.f);
    Crossing quick(track, 3, 0.f);
    track.Step();
    std::vector<int> roles;
    // The role is read before each step, so four readings give three moves to compare, for example
    // 2, 0, 1, 2.
    for (int i = 0; i < 4; ++i) {
        roles.push_back(quick.manager->waitingIndex());
        EXPECT_EQ(single.Green(), std::vector<int>{0});
        track.Step();
    }
    for (int i = 1; i < 4; ++i) EXPECT_EQ(roles[i], (roles[i - 1] + 1) % 3);
}

// Offsets are relative because the test does not assume which light holds the waiting role at the
// start.
struct PassageCase {
    const char* name;
    int entryOffset;  // from the waiting light at entry
    int exitOffset;   // from the entry light
    bool fine;
};

class LaluLintasPassage : public ::testing::TestWithParam<PassageCase> {};

// The first trigger counts as the entry and the second as the exit that brings the verdict. No
// frame runs between them and the role lasts 100 seconds, so the lights cannot change in
// mid-passage. With light 2 waiting, offsets 3 and 1 give entry (2 + 3) % 4 = 1 and exit 2.
TEST_P(LaluLintasPassage, is_judged_from_the_entry_and_exit_lights) {
    const PassageCase c = GetParam();
    CarTrack track;
    Crossing crossing(track, 4, 100.f);
    track.Step();
    // Capturing starts after the setup step, so the single expected line can only come from the
    // two triggers, and the entry has to stay silent.
    LogCapture log;
    LaluLintasManager& m = *crossing.manager;
    const int entry = (m.waitingIndex() + c.entryOffset) % 4;
    crossing.manager->listLampuLaluLintas[static_cast<std::size_t>(entry)]->TriggerColliderLampu();
    EXPECT_EQ(m.indexLampuPlayer, entry);
    EXPECT_EQ(m.playerSedangLampuHijau, c.entryOffset == 0);
    crossing.manager->listLampuLaluLintas[static_cast<std::size_t>((entry + c.exitOffset) % 4)]
        ->TriggerColliderLampu();
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, c.fine ? "Tidak Melanggar" : "Melanggar");
    // The verdict also clears the entry, which leaves the manager ready to take the next trigger
    // as a new entry.
    EXPECT_EQ(m.indexLampuPlayer, -1);
    EXPECT_FALSE(m.playerSedangLampuHijau);
}

// An entry at green passes with either exit tried here. An entry at red passes only when the exit
// index is one higher, wrapping at four.
INSTANTIATE_TEST_SUITE_P(Judgement, LaluLintasPassage,
                         ::testing::Values(PassageCase{"entered_at_green_left_anywhere", 0, 2, true},
                                           PassageCase{"entered_at_green_left_the_same_way", 0, 0, true},
                                           PassageCase{"entered_at_red_left_by_the_next_light", 1, 1, true},
                                           PassageCase{"entered_at_red_left_by_the_last_light_wrapping", 3, 1,
                                                       true},
                                           PassageCase{"entered_at_red_left_across", 1, 2, false},
                                           PassageCase{"entered_at_red_left_the_same_way", 2, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LaluLintas, a_change_of_the_waiting_role_forgets_the_entry) {
    CarTrack track;
    Crossing crossing(track, 4, 2.f);
    track.Step();
    crossing.manager->listLampuLaluLintas[0]->TriggerColliderLampu();
    EXPECT_EQ(crossing.manager->indexLampuPlayer, 0);
    // 2.1 seconds include the change at two seconds but stop well short of the next one at four.
    track.Run(2.1f);
    EXPECT_EQ(crossing.manager->indexLampuPlayer, -1);
    // Were the entry at light 0 still remembered, this trigger would count as an exit and leave
    // the index at -1 instead of 1.
    crossing.manager->listLampuLaluLintas[1]->TriggerColliderLampu();
    EXPECT_EQ(crossing.manager->indexLampuPlayer, 1) << "taken as a fresh entry";
    crossing.manager->ResetIndex();
    EXPECT_EQ(crossing.manager->indexLampuPlayer, -1);
}

TEST(LaluLintas, a_car_waits_at_the_stop_line_while_red_and_goes_at_green) {
    CarTrack track;
    Crossing crossing(track, 2, 20.f);
    GameObject& loop = track.Loop({{0, 0, 60.f}, {0, 0, 120.f}, {-20.f, 0, 120.f}, {-20.f, 0, 0.f}});
    // Set the lights so that light 0, whose line is 10 units ahead of the car, is red.
    track.Step();
    // Running just past a 20 second change makes light 0 red with almost a full period left, so
    // the red outlasts the 15 seconds watched below.
    if (crossing.manager->waitingIndex() == 0) track.Run(20.05f);
    ASSERT_EQ(crossing.Green(), std::vector<int>{1});
    CarAI& car = track.Car({0, 0, -10.f}, 0.f, &loop, 0);
    float nearest = 1e9f;
    for (float t = 0; t < 15.f && crossing.manager->waitingIndex() == 1; t += CarTrack::kStep) {
        track.Step();
        // Adding 1.9 takes the car's position to its nose, and 9.8 is the near face of the stop
        // line. The smallest gap is kept, so a nose that crossed and came back would still show as
        // negative.
        nearest = std::min(nearest, 9.8f - (car.transform().position().z + 1.9f));
    }
    EXPECT_GT(car.stillSeconds(), 2.f) << "stood at the line";
    // Standing at a red light adds to the first counter but not to this one.
    EXPECT_EQ(car.stillSecondsAwayFromRed(), 0.f);
    EXPECT_GE(nearest, 0.f) << "its nose stayed behind the line";
    EXPECT_LE(nearest, 3.5f);
    ASSERT_TRUE(track.RunUntil([&] { return crossing.manager->waitingIndex() == 0; }, 25.f));
    ASSERT_TRUE(track.RunUntil([&] { return car.transform().position().z > 12.f; }, 15.f))
        << "went on at green";
}

TEST(LaluLintas, only_the_cars_sensor_rays_see_a_stop_line) {
    CarTrack track;
    GameObject& stop =
        track.Tagged(CarAI::kStopLineTag, layers::kGarisBerhenti, {0, 1.1f, 5.f}, {4.f, 1.f, 0.4f});
    (void)stop;
    track.Step();
    EXPECT_FALSE(track.physics.Raycast({0, 1.1f, 0}, {0, 0, 1}, 10.f)) << "a plain ray passes";
    EXPECT_TRUE(track.physics.Raycast({0, 1.1f, 0}, {0, 0, 1}, 10.f, layers::Bit(layers::kGarisBerhenti)));
    // A body falling onto it from above goes through, down to the road.
    GameObject& box = track.engine.CreateObject("Kotak");
    box.transform().SetPosition({0, 3.f, 5.f});
    box.AddComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
    box.AddComponent<Rigidbody>(10.f);
    track.Run(2.f);
    // The road surface is at height 0, so the box's centre rests near 0.25. Had the stop line held
    // it up, it would rest at 1.6 + 0.25 = 1.85.
    EXPECT_LT(box.transform().position().y, 0.5f);
}

}  // namespace
}  // namespace narik
