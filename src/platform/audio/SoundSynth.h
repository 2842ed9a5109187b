#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace narik {

class AudioClip;
class SoundBank;

// Makes the game's sounds by code at start-up: additive and FM tones, filtered noise and formant
// voices, each shaped by envelopes. Deterministic: the same seed gives the same samples.
class SoundSynth {
  public:
    static constexpr int kRate = 44100;
    static constexpr int kMusicRate = 22050;

    explicit SoundSynth(std::uint32_t seed = 7);

    std::shared_ptr<AudioClip> EngineLoop();  // one second, loops seamlessly; pitch it for revs
    std::shared_ptr<AudioClip> Footstep();
    std::shared_ptr<AudioClip> ButtonClick();
    std::shared_ptr<AudioClip> NotificationChime();
    std::shared_ptr<AudioClip> Cash();
    std::shared_ptr<AudioClip> HappyVoice(bool female);  // a short cheerful "ho-re!"
    std::shared_ptr<AudioClip> HitCry(bool female);      // a short "a-duh!"
    std::shared_ptr<AudioClip> Crash();
    std::shared_ptr<AudioClip> FuelPump();
    std::shared_ptr<AudioClip> RainLoop();        // four seconds of rain, loops seamlessly
    std::shared_ptr<AudioClip> BackgroundTune();  // 30 s at 128 beats a minute, loops seamlessly

    SoundBank BuildAll();

  private:
    float Noise();  // white noise in -1..1
    struct Vowel {
        float f1, f2, f3;
    };
    // A voiced syllable added at `start`: pitch glides from f0a to f0b, formants from one vowel to
    // the next, with a breathy onset.
    void Voice(std::vector<float>& out, float start, float duration, float f0a, float f0b, Vowel from,
               Vowel to, float gain, float breath);

    std::uint32_t state_;
};

}  // namespace narik
