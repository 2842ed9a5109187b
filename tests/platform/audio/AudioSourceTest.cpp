/*
 * Drives audio sources on a silent device by stepping engine frames, so playback time advances
 * with the simulated clock and nothing has to be heard. The tests follow one clip through play,
 * pause, loop and stop, then one-shots laid over it, then the volume and pitch that arrive at the
 * device's voices. Positions are compared with a tolerance because time moves in whole frames of
 * 1/60 s.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;

std::shared_ptr<AudioClip> Tone(const char* name, float seconds) {
    // A constant level is enough, since only the length matters here: 0.5 s at 8000 Hz is 4000
    // samples.
    std::vector<float> samples(static_cast<std::size_t>(seconds * 8000.f), 0.25f);
    return AudioClip::FromFloat(name, std::move(samples), 8000);
}

// Member order matters: the device and source references are made from the engine, so the engine
// must be declared before them.
struct AudioRig {
    Engine engine;
    AudioDevice& device = AudioDevice::Install(engine, /*silent=*/true);
    AudioSource& source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
    // Switched off before any frame runs, so that a test's own Play call is what starts the sound.
    AudioRig() { source.playOnAwake = false; }
    void RunFor(float seconds) {
        // Adding a half rounds to the nearest frame count. Without it 0.4 s, which is 24 frames,
        // could be cut to 23 by float error.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine.Frame(kFrame);
    }
};

TEST(AudioSource, a_clip_that_does_not_loop_ends_and_a_looping_one_goes_on) {
    AudioRig r;
    r.source.clip = Tone("Click", 0.5f);
    r.source.Play();
    EXPECT_TRUE(r.source.isPlaying());
    r.RunFor(0.4f);
    EXPECT_TRUE(r.source.isPlaying());
    EXPECT_NEAR(r.source.time(), 0.4f, 0.02f);
    r.RunFor(0.2f);
    EXPECT_FALSE(r.source.isPlaying());

    r.source.loop = true;
    r.source.Play();
    r.RunFor(1.3f);
    EXPECT_TRUE(r.source.isPlaying());
    // 1.3 s through a 0.5 s clip is two full passes and 0.3 s into the third.
    EXPECT_NEAR(r.source.time(), 0.3f, 0.02f);
}

TEST(AudioSource, pitch_speeds_the_clip_up_and_pause_holds_it) {
    AudioRig r;
    r.source.clip = Tone("Engine", 1.f);
    r.source.pitch = 2.f;
    r.source.Play();
    r.RunFor(0.45f);
    EXPECT_TRUE(r.source.isPlaying());
    r.source.Pause();
    r.RunFor(1.f);
    EXPECT_FALSE(r.source.isPlaying());
    // 0.45 s at double pitch is 0.9 s of the clip, and the second spent paused adds nothing. One
    // frame moves 2/60 s, about 0.033, hence the wider tolerance.
    EXPECT_NEAR(r.source.time(), 0.9f, 0.04f);
    r.source.UnPause();
    r.RunFor(0.1f);
    // Only 0.1 s of the clip was left and 0.1 s at pitch 2 covers 0.2 s, so it resumed and ran
    // out.
    EXPECT_FALSE(r.source.isPlaying());
}

TEST(AudioSource, one_shots_overlap_each_other_and_the_clip) {
    AudioRig r;
    r.source.clip = Tone("Music", 5.f);
    r.source.loop = true;
    r.source.Play();
    auto click = Tone("ButtonClick", 0.2f);
    r.source.PlayOneShot(click, 0.5f);
    r.RunFor(0.1f);
    r.source.PlayOneShot(click);
    EXPECT_EQ(r.source.oneShotsPlaying(), 2u);
    r.RunFor(0.15f);
    // The first click is 0.25 s old and over; the second, started 0.1 s later, has played 0.15 s
    // of its 0.2 s.
    EXPECT_EQ(r.source.oneShotsPlaying(), 1u);
    r.RunFor(0.2f);
    EXPECT_EQ(r.source.oneShotsPlaying(), 0u);
    EXPECT_TRUE(r.source.isPlaying());  // the music under them goes on
    r.source.Stop();
    EXPECT_FALSE(r.source.isPlaying());
}

TEST(AudioSource, volume_pitch_and_mute_reach_every_voice_and_mute_keeps_it_running) {
    AudioRig r;
    r.source.clip = Tone("Music", 5.f);
    r.source.volume = 0.5f;
    r.source.Play();
    r.source.PlayOneShot(Tone("Notif", 2.f), 0.5f);
    r.RunFor(0.05f);
    EXPECT_EQ(r.device.PlayingCount(), 2u);
    r.source.mute = true;
    r.source.pitch = 1.1f;
    r.RunFor(0.05f);
    // Voice ids count from 1 in the order the sounds were started: 1 is the clip, 2 the one-shot.
    for (AudioDevice::VoiceId v = 1; v <= 2; ++v) {
        EXPECT_EQ(r.device.Volume(v), 0.f);
        EXPECT_NEAR(r.device.Pitch(v), 1.1f, 1e-6f);
    }
    EXPECT_TRUE(r.source.isPlaying());
    r.source.mute = false;
    r.RunFor(0.05f);
    EXPECT_NEAR(r.device.Volume(1), 0.5f, 1e-6f);
    // Source volume 0.5 times the one-shot's 0.5.
    EXPECT_NEAR(r.device.Volume(2), 0.25f, 1e-6f);  // the one-shot's own scale stays
}

TEST(AudioSource, play_on_awake_starts_at_the_first_frame_and_disabling_stops) {
    Engine engine;
    AudioDevice::Install(engine, true);
    auto& source = engine.CreateObject("Bgm").AddComponent<AudioSource>();
    source.clip = Tone("BGM_1", 3.f);
    source.loop = true;
    EXPECT_FALSE(source.isPlaying());
    engine.Frame(kFrame);
    EXPECT_TRUE(source.isPlaying());
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.gameObject().SetActive(true);
    // Holds without a frame in between: activating the object again restarts the source at once.
    EXPECT_TRUE(source.isPlaying());
}

TEST(AudioClip, bad_clips_are_refused) {
    EXPECT_EQ(AudioClip::FromFloat("Empty", {}, 44100), nullptr);
    EXPECT_EQ(AudioClip::FromFloat("Rate", {0.1f}, 0), nullptr);
    auto clip = AudioClip::FromFloat("Loud", {2.f, -3.f, std::nanf("")}, 8000);
    ASSERT_NE(clip, nullptr);
    // Samples outside -1..1 are clamped and a NaN becomes silence, whereas an empty clip or a zero
    // rate yields no clip.
    EXPECT_EQ(clip->samples(), (std::vector<float>{1.f, -1.f, 0.f}));
}

}  // namespace
}  // namespace narik
