/*
 * Checks the synthesized sounds by measuring their samples instead of comparing them with
 * recordings. The whole bank is built once and each named clip is held to bounds on length,
 * loudness and peak. Single sounds are then made directly to estimate voice pitch, to compare the
 * two ends of the loops, and to show that the seed decides the result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"

namespace narik {
namespace {

// Root mean square, summed in double to keep precision over long clips. The samples must not be
// empty, or this divides zero by zero.
float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

TEST(AudioSynth, every_named_sound_is_made_audible_short_and_within_range) {
    SoundBank bank = SoundSynth().BuildAll();
    struct Expect {
        const char* name;
        float minSeconds, maxSeconds;
    };
    for (Expect e :
         {Expect{"Engine", 0.5f, 2.f}, Expect{"Footstep", 0.05f, 0.5f}, Expect{"ButtonClick", 0.02f, 0.2f},
          Expect{"Notif", 0.3f, 2.f}, Expect{"GetMoney", 0.3f, 2.f}, Expect{"FemalePay", 0.2f, 1.5f},
          Expect{"MalePay", 0.2f, 1.5f}, Expect{"FemaleHit", 0.2f, 1.5f}, Expect{"MaleHit", 0.2f, 1.5f},
          Expect{"CarHit", 0.5f, 3.f}, Expect{"FillBensin", 0.5f, 4.f}, Expect{"Hujan", 3.f, 5.f},
          Expect{"BGM_1", 16.f, 30.5f}}) {
        auto clip = bank.Find(e.name);
        ASSERT_NE(clip, nullptr) << e.name;
        EXPECT_GE(clip->length(), e.minSeconds) << e.name;
        EXPECT_LE(clip->length(), e.maxSeconds) << e.name;
        // A lone click could satisfy the peak check, so the mean level is tested as well; the
        // peak's upper bound leaves headroom below full scale.
        EXPECT_GT(Rms(clip->samples()), 0.02f) << e.name;
        float peak = 0;
        for (float v : clip->samples()) peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, 0.95f) << e.name;
        EXPECT_GE(peak, 0.3f) << e.name;
    }
    EXPECT_EQ(bank.Find("Nope"), nullptr);
}

TEST(AudioSynth, the_voices_differ_by_gender_and_the_loops_join_without_a_jump) {
    SoundSynth synth;
    auto female = synth.HappyVoice(true), male = synth.HappyVoice(false);
    // The fundamental in the middle of the clip, by autocorrelation over 70..600 Hz.
    auto pitch = [](const AudioClip& clip) {
        const auto& s = clip.samples();
        // Compares a 40 ms window with later copies of itself. Reads reach the window plus the
        // longest lag past the middle, about 54 ms, so a clip must last at least about 0.11 s.
        std::size_t mid = s.size() / 2, window = static_cast<std::size_t>(clip.sampleRate() / 25);
        int bestLag = 0;
        double best = -1;
        for (int lag = clip.sampleRate() / 600; lag <= clip.sampleRate() / 70; ++lag) {
            double sum = 0;
            for (std::size_t i = 0; i < window; ++i)
                sum += s[mid + i] * s[mid + i + static_cast<std::size_t>(lag)];
            // The strict comparison keeps the shortest lag on a tie. That matters because a
            // periodic wave also matches itself at two or three periods, which would read as a
            // lower pitch.
            if (sum > best) best = sum, bestLag = lag;
        }
        // A lag of 147 samples at 44100 Hz, for example, is 300 Hz.
        return static_cast<float>(clip.sampleRate()) / static_cast<float>(bestLag);
    };
    float femalePitch = pitch(*female), malePitch = pitch(*male);
    EXPECT_GT(femalePitch, 300.f);
    EXPECT_LT(malePitch, 260.f);
    EXPECT_GT(malePitch, 120.f);

    for (auto clip : {synth.EngineLoop(), synth.BackgroundTune(), synth.RainLoop()}) {
        const auto& s = clip->samples();
        float typicalStep = 0;
        for (std::size_t i = 1; i < s.size(); ++i) typicalStep += std::fabs(s[i] - s[i - 1]);
        typicalStep /= static_cast<float>(s.size());
        // Looping puts the first sample right after the last, so that step is held to 12 times the
        // clip's average step. The extra 0.01 keeps the limit workable for very smooth clips.
        EXPECT_LT(std::fabs(s.front() - s.back()), 12.f * typicalStep + 0.01f) << clip->name();
    }
}

TEST(AudioSynth, the_same_seed_makes_the_same_sounds) {
    EXPECT_EQ(SoundSynth(3).Crash()->samples(), SoundSynth(3).Crash()->samples());
    EXPECT_NE(SoundSynth(3).Crash()->samples(), SoundSynth(4).Crash()->samples());
}

}  // namespace
}  // namespace narik
