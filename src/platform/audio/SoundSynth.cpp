/*
 * Computes the game's sounds sample by sample from sine waves, filtered noise and envelopes. Each
 * builder fills a float buffer, scales it to a chosen peak and passes it to AudioClip; one-shots
 * also get faded ends, while the looping clips are built to join end to start. The random state is
 * shared by all builders, so the order of calls in BuildAll, as well as the seed, decides the
 * exact samples. BuildAll gathers the results in a bank under the names the game looks up.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundBank.h"

namespace narik {

namespace {

constexpr float kTau = 6.28318530718f;

// Fractions of a sample are dropped: 0.25 s at a rate of 22050 gives 5512, not 5512.5. The time
// must not be negative, since the result is unsigned.
std::size_t SamplesFor(float seconds, int rate) {
    return static_cast<std::size_t>(seconds * static_cast<float>(rate));
}
float Seconds(std::size_t i, int rate) { return static_cast<float>(i) / static_cast<float>(rate); }
// Note 69 is 440 Hz and every 12 notes double or halve it, so 57 gives 220 Hz and 81 gives 880 Hz.
float MidiToHz(int note) { return 440.f * std::exp2((static_cast<float>(note) - 69.f) / 12.f); }

// Attack then exponential decay: the shape of plucked and struck sounds.
float Strike(float t, float attack, float decayPerSecond) {
    // Negative times are silent, so a caller can delay a strike by subtracting from t, as Crash
    // does for its rattle.
    if (t < 0.f) return 0.f;
    // The attack is a straight ramp: with 0.002 s, the factor is 0.5 at 0.001 s. A zero attack
    // skips the division and starts at full level.
    float a = attack > 0.f ? std::min(1.f, t / attack) : 1.f;
    return a * std::exp(-decayPerSecond * t);
}

// Attack, hold at `sustain`, and a release after `length`.
float Adsr(float t, float length, float attack, float decay, float sustain, float release) {
    if (t < 0.f) return 0.f;
    float level;
    // With attack 0.01, decay 0.08 and sustain 0.7, the level at 0.05 s is 1 - 0.3 * 0.04 / 0.08 =
    // 0.85.
    if (t < attack)
        level = t / attack;
    else if (t < attack + decay)
        level = 1.f - (1.f - sustain) * (t - attack) / decay;
    else
        level = sustain;
    // The release scales whatever level the earlier stages gave, so a note that ends during its
    // attack or decay still fades without a jump. It reaches zero at length + release.
    if (t > length) level *= std::max(0.f, 1.f - (t - length) / release);
    return level;
}

// One-pole low-pass filter.
struct LowPass {
    float y = 0.f;
    // Moves y towards the input by a share k that grows with the cutoff: a cutoff of a tenth of
    // the rate gives k of about 0.47. y carries over between calls, so each signal needs its own
    // filter. k is worked out on every step, which lets the cutoff change as the sound runs.
    float Step(float x, float cutoffHz, int rate) {
        float k = 1.f - std::exp(-kTau * cutoffHz / static_cast<float>(rate));
        y += k * (x - y);
        return y;
    }
};

void Normalize(std::vector<float>& s, float peak) {
    float m = 0.f;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m <= 0.f) return;
    float k = peak / m;
    for (float& v : s) v *= k;
}

// Short fades at both ends so one-shots never click.
void Fade(std::vector<float>& s, int rate, float in = 0.002f, float out = 0.01f) {
    // Both lengths are capped at the buffer size so a very short sound is not indexed out of
    // range.
    std::size_t nIn = std::min(s.size(), SamplesFor(in, rate)),
                nOut = std::min(s.size(), SamplesFor(out, rate));
    for (std::size_t i = 0; i < nIn; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(nIn);
    // Runs backwards from the end, where the factor is 0. With nOut = 4, the last four samples are
    // scaled by 0.75, 0.5, 0.25 and 0.
    for (std::size_t i = 0; i < nOut; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(nOut);
}

// A struck bell: a few inharmonic partials, the high ones fading first.
void Bell(std::vector<float>& out, float start, float freq, float gain, float decay, int rate) {
    static constexpr std::array<float, 4> kRatios{1.f, 2.76f, 5.4f, 8.93f};
    static constexpr std::array<float, 4> kLevels{1.f, 0.35f, 0.15f, 0.06f};
    // The bell is computed for 6 / decay seconds, when the lowest partial has fallen to exp(-6),
    // about 0.25%. A decay of 5 gives 1.2 s; anything past the end of `out` is cut.
    std::size_t from = SamplesFor(start, rate), n = SamplesFor(6.f / decay, rate);
    for (std::size_t i = 0; i < n && from + i < out.size(); ++i) {
        float t = Seconds(i, rate), v = 0.f;
        // Partial p fades (1 + p) times as fast as the lowest, so the fourth dies four times as
        // quickly and the tone grows purer as it rings.
        for (std::size_t p = 0; p < kRatios.size(); ++p)
            v += kLevels[p] * std::sin(kTau * freq * kRatios[p] * t) * std::exp(-decay * (1.f + p) * t);
        // Adds to what is already there so bells can overlap, with a 2 ms ramp to soften each
        // onset.
        out[from + i] += gain * v * std::min(1.f, t / 0.002f);
    }
}

constexpr float kVowelGain = 1.f;

}  // namespace

// A zero state would stay zero through every shift and xor in Noise, so seed 0 is replaced by 1.
SoundSynth::SoundSynth(std::uint32_t seed) : state_(seed ? seed : 1u) {}

// One xorshift step, then a scale to -1..1: a state of 2147483648 gives 0. Each call advances the
// shared state, so an extra call anywhere changes all later noise.
float SoundSynth::Noise() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.f - 1.f;
}

std::shared_ptr<AudioClip> SoundSynth::EngineLoop() {
    // A small single-cylinder engine idling at 50 firings a second: whole cycles in one second,
    // so the loop joins without a seam. The game raises the pitch with the revs.
    constexpr float kFiring = 50.f;
    std::vector<float> s(kRate);
    LowPass rumble, hiss;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = Seconds(i, kRate);
        // Runs from 0 to 1 within each fiftieth of a second. The burst below is 1 at the start of
        // a firing and has fallen to about 0.0001 by its end.
        float cycle = std::fmod(t * kFiring, 1.f);
        float v = 0.f;
        // The phase offset grows with the square of h, which staggers the harmonics so that their
        // peaks do not all pile up at one instant.
        for (int h = 1; h <= 14; ++h)
            v += std::sin(kTau * kFiring * static_cast<float>(h) * t + 0.7f * static_cast<float>(h * h)) /
                 std::pow(static_cast<float>(h), 0.9f);
        float pop = std::exp(-cycle * 9.f);  // each firing's burst
        float exhaust = hiss.Step(Noise(), 1800.f, kRate) * pop;
        s[i] = rumble.Step(v * (0.55f + 0.45f * pop), 1400.f, kRate) + 0.9f * exhaust;
    }
    // Fade is left out here: silent ends would be heard as a dip each time the loop comes round.
    Normalize(s, 0.7f);
    return AudioClip::FromFloat("Engine", std::move(s), kRate);
}

std::shared_ptr<AudioClip> SoundSynth::Footstep() {
    std::vector<float> s(SamplesFor(0.18f, kRate));
    LowPass lp, lp2;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = Seconds(i, kRate);
        // Two filters in series cut the highs more steeply than one, leaving a dull scuff.
        float scuff = lp2.Step(lp.Step(Noise(), 900.f, kRate), 1400.f, kRate) * Strike(t, 0.003f, 28.f);
        // Because t also multiplies the falling term, the heard pitch drops twice as fast as the
        // formula suggests: 95 - 240t, from 95 Hz to about 52 Hz at 0.18 s.
        float thump = std::sin(kTau * (95.f - 120.f * t) * t) * Strike(t, 0.002f, 40.f);
        s[i] = 1.6f * scuff + 0.5f * thump;
    }
    Normalize(s, 0.8f);
    Fade(s, kRate);
    return AudioClip::FromFloat("Footstep", std::move(s), kRate);
}

std::shared_ptr<AudioClip> SoundSynth::ButtonClick() {
    std::vector<float> s(SamplesFor(0.07f, kRate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = Seconds(i, kRate);
        // The heard pitch is 1900 - 10000t, sliding from 1900 Hz to 1200 Hz over the 0.07 s.
        float blip = std::sin(kTau * (1900.f - 5000.f * t) * t) * Strike(t, 0.001f, 70.f);
        float tick = Noise() * Strike(t, 0.0003f, 900.f);
        s[i] = blip + 0.4f * tick;
    }
    Normalize(s, 0.6f);
    // The fade-in is shorter than the default 2 ms, which would blunt the click's sharp start.
    Fade(s, kRate, 0.0005f);
    return AudioClip::FromFloat("ButtonClick", std::move(s), kRate);
}

std::shared_ptr<AudioClip> SoundSynth::NotificationChime() {
    std::vector<float> s(SamplesFor(1.1f, kRate));
    Bell(s, 0.0f, MidiToHz(88), 0.7f, 5.f, kRate);    // E6
    Bell(s, 0.12f, MidiToHz(93), 0.8f, 4.f, kRate);   // A6
    Bell(s, 0.24f, MidiToHz(100), 0.4f, 5.f, kRate);  // E7, a sparkle on top
    Normalize(s, 0.75f);
    // Each bell would ring past the 1.1 s buffer (the first lasts 6 / 5 = 1.2 s), so Bell cuts it
    // there and the fade smooths the cut.
    Fade(s, kRate);
    return AudioClip::FromFloat("Notif", std::move(s), kRate);
}

std::shared_ptr<AudioClip> SoundSynth::Cash() {
    std::vector<float> s(SamplesFor(1.0f, kRate));
    LowPass lp;
    // The drawer's "ka": a dull mechanical knock.
    for (std::size_t i = 0; i < SamplesFor(0.06f, kRate); ++i) {
        float t = Seconds(i, kRate);
        s[i] += 0.8f * lp.Step(Noise(), 2500.f, kRate) * Strike(t, 0.001f, 60.f);
    }
    // "ching": two bright bells a major third apart, and coins.
    Bell(s, 0.07f, MidiToHz(96), 0.7f, 3.5f, kRate);
    Bell(s, 0.07f, MidiToHz(100), 0.5f, 3.5f, kRate);
    // Seven coins, 0.07 s apart and shifted by up to 0.02 s either way, fall between 0.08 s and
    // 0.54 s. Each has its own pitch from 3800 to 5400 Hz, and rings for a third of a second, so
    // the last ends within the buffer.
    for (int coin = 0; coin < 7; ++coin) {
        float at = 0.1f + 0.07f * static_cast<float>(coin) + 0.02f * Noise();
        float freq = 3800.f + 1600.f * (0.5f + 0.5f * Noise());
        Bell(s, at, freq, 0.12f, 18.f, kRate);
    }
    Normalize(s, 0.75f);
    Fade(s, kRate);
    return AudioClip::FromFloat("GetMoney", std::move(s), kRate);
}

// Sings one syllable into `out` by adding up harmonics of a pitch that glides from f0a to f0b,
// each weighted by its closeness to three vowel resonances that glide from `from` to `to`. It adds
// to the buffer, so syllables may overlap, and stops at the buffer's end.
void SoundSynth::Voice(std::vector<float>& out, float start, float duration, float f0a, float f0b, Vowel from,
                       Vowel to, float gain, float breath) {
    std::size_t first = SamplesFor(start, kRate), n = SamplesFor(duration, kRate);
    float phase = 0.f;
    LowPass breathFilter;
    for (std::size_t i = 0; i < n && first + i < out.size(); ++i) {
        float t = Seconds(i, kRate), u = t / duration;
        // Eases in and out rather than moving evenly: a quarter of the way through, the glide has
        // covered about 16%, and halfway exactly 50%.
        float glide = u * u * (3.f - 2.f * u);
        float f0 = (f0a + (f0b - f0a) * glide) * (1.f + 0.012f * std::sin(kTau * 5.5f * t));
        // The phase is summed step by step because the pitch changes; multiplying the current
        // pitch by t would bend the sweep away from the intended notes.
        phase += kTau * f0 / static_cast<float>(kRate);
        // Taking off whole turns leaves the sine of every harmonic unchanged, and keeps the number
        // small enough for float precision.
        if (phase > kTau * 1000.f) phase -= kTau * 1000.f;
        Vowel v{from.f1 + (to.f1 - from.f1) * glide, from.f2 + (to.f2 - from.f2) * glide,
                from.f3 + (to.f3 - from.f3) * glide};
        float sample = 0.f;
        // Harmonics stop near 4500 Hz, with at most 40 of them: a pitch of 270 Hz uses 16, and 140
        // Hz uses 32.
        int harmonics = std::min(40, static_cast<int>(4500.f / f0));
        for (int h = 1; h <= harmonics; ++h) {
            float f = f0 * static_cast<float>(h);
            // The response is 1 at the resonance and one half when f is `width` away, so a smaller
            // width gives a sharper peak.
            auto peak = [f](float formant, float width) {
                return 1.f / (1.f + ((f - formant) / width) * ((f - formant) / width));
            };
            float shape = peak(v.f1, 90.f) + 0.6f * peak(v.f2, 120.f) + 0.25f * peak(v.f3, 170.f);
            sample += kVowelGain * shape * std::sin(phase * static_cast<float>(h)) /
                      std::sqrt(static_cast<float>(h));
        }
        // The release begins 0.06 s before the end and lasts 0.06 s, so the syllable reaches zero
        // just as its samples run out.
        float env = Adsr(t, duration - 0.06f, 0.025f, 0.08f, 0.85f, 0.06f);
        float onsetBreath = breath * breathFilter.Step(Noise(), 2200.f, kRate) * std::exp(-t * 25.f);
        out[first + i] += gain * (env * sample + onsetBreath);
    }
}

std::shared_ptr<AudioClip> SoundSynth::HappyVoice(bool female) {
    const Vowel o{480.f, 850.f, 2600.f}, e{450.f, 2050.f, 2750.f}, a{780.f, 1250.f, 2600.f};
    float base = female ? 270.f : 140.f;
    float scale = female ? 1.12f : 1.f;  // shorter vocal tract, higher formants
    auto lift = [scale](Vowel v) { return Vowel{v.f1 * scale, v.f2 * scale, v.f3 * scale}; };
    std::vector<float> s(SamplesFor(0.62f, kRate));
    // "ho-" rising into "-re!", which leaps up and falls back a little: the sound of a good fare.
    Voice(s, 0.0f, 0.2f, base * 1.0f, base * 1.15f, lift(o), lift(o), 1.f, 3.f);
    // Starts as the first syllable ends, and leaps in pitch: with a base of 140 Hz, from 161 Hz to
    // 210 Hz, then down to 182 Hz.
    Voice(s, 0.2f, 0.4f, base * 1.5f, base * 1.3f, lift(e), lift(a), 1.f, 0.6f);
    Normalize(s, 0.8f);
    Fade(s, kRate);
    return AudioClip::FromFloat(female ? "FemalePay" : "MalePay", std::move(s), kRate);
}

std::shared_ptr<AudioClip> SoundSynth::HitCry(bool female) {
    const Vowel a{800.f, 1250.f, 2650.f}, u{340.f, 800.f, 2300.f};
    float base = female ? 330.f : 170.f;
    float scale = female ? 1.12f : 1.f;
    auto lift = [scale](Vowel v) { return Vowel{v.f1 * scale, v.f2 * scale, v.f3 * scale}; };
    std::vector<float> s(SamplesFor(0.5f, kRate));
    // A sharp "a-" then a falling "duh".
    Voice(s, 0.0f, 0.14f, base * 1.5f, base * 1.4f, lift(a), lift(a), 1.f, 2.f);
    // Starts 0.01 s before the first syllable ends, so the two join without a gap. With a base of
    // 170 Hz the pitch falls from about 230 Hz to 145 Hz.
    Voice(s, 0.13f, 0.34f, base * 1.35f, base * 0.85f, lift(u), lift(a), 0.9f, 0.8f);
    Normalize(s, 0.85f);
    Fade(s, kRate);
    return AudioClip::FromFloat(female ? "FemaleHit" : "MaleHit", std::move(s), kRate);
}

std::shared_ptr<AudioClip> SoundSynth::Crash() {
    std::vector<float> s(SamplesFor(1.4f, kRate));
    LowPass body, debris;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = Seconds(i, kRate);
        float thump = std::sin(kTau * (70.f - 25.f * t) * t) * Strike(t, 0.002f, 9.f);
        // The cutoff itself falls, from 3300 Hz towards 300 Hz and about 970 Hz at half a second,
        // so the smash starts bright and turns to a dull rumble.
        float smash = body.Step(Noise(), 3000.f * std::exp(-t * 3.f) + 300.f, kRate) * Strike(t, 0.001f, 6.f);
        // Held back 0.15 s by the shifted time, then chopped 23 times a second to sound like loose
        // pieces.
        float rattle = debris.Step(Noise(), 5000.f, kRate) * Strike(t - 0.15f, 0.02f, 5.f) *
                       (0.5f + 0.5f * std::sin(kTau * 23.f * t));
        s[i] = 1.1f * thump + 1.4f * smash + 0.35f * rattle;
    }
    // Bent metal ringing, then bits of glass.
    Bell(s, 0.0f, 420.f, 0.25f, 4.f, kRate);
    Bell(s, 0.01f, 1130.f, 0.15f, 5.f, kRate);
    // Nine shards land between 0.09 s and 0.87 s, each with a random pitch from 2200 to 6200 Hz.
    for (int shard = 0; shard < 9; ++shard)
        Bell(s, 0.12f + 0.09f * static_cast<float>(shard) + 0.03f * Noise(), 4200.f + 2000.f * Noise(), 0.05f,
             25.f, kRate);
    Normalize(s, 0.9f);
    Fade(s, kRate, 0.001f, 0.05f);
    return AudioClip::FromFloat("CarHit", std::move(s), kRate);
}

std::shared_ptr<AudioClip> SoundSynth::FuelPump() {
    std::vector<float> s(SamplesFor(2.0f, kRate));
    LowPass flow, flow2;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = Seconds(i, kRate);
        // Rises over the first 0.15 s and falls over the last 0.25 s: at 1.875 s it is 0.5. The 2
        // here must match the clip's length.
        float envelope = std::min(1.f, t / 0.15f) * std::min(1.f, (2.f - t) / 0.25f);
        float motor = 0.f;
        for (int h = 1; h <= 6; ++h)
            motor += std::sin(kTau * 118.f * static_cast<float>(h) * t) / static_cast<float>(h * h);
        // The inner sine speeds up and slows down the 7 Hz swell, so the bubbling does not sound
        // mechanical. The swell stays between 0.4 and 1.
        float gurgle = flow2.Step(flow.Step(Noise(), 1200.f, kRate), 700.f, kRate) *
                       (0.7f + 0.3f * std::sin(kTau * 7.f * t + std::sin(kTau * 1.3f * t)));
        float counter = std::fmod(t, 0.125f);  // the meter's wheel ticking over
        float tick = std::sin(kTau * 3200.f * counter) * std::exp(-counter * 300.f);
        s[i] = envelope * (0.25f * motor + 2.2f * gurgle + 0.12f * tick);
    }
    Normalize(s, 0.7f);
    Fade(s, kRate);
    return AudioClip::FromFloat("FillBensin", std::move(s), kRate);
}

namespace {

// The tune, in eighth notes: bar chords and a melody line. -1 rests, -2 holds the previous note.
constexpr std::array<int, 16> kChordRoots{48, 43, 45, 41, 48, 43, 41, 43, 45, 41, 48, 43, 41, 43, 48, 48};
// One row of three MIDI notes for each bar. BackgroundTune reads this table, kChordRoots and
// kMelody with the same bar index, so bar 1 sets root 43 under 59, 62 and 67. Adding or removing a
// bar means changing all three tables and the bar count there.
constexpr std::array<std::array<int, 3>, 16> kChords{{{60, 64, 67},
                                                      {59, 62, 67},
                                                      {57, 60, 64},
                                                      {57, 60, 65},
                                                      {60, 64, 67},
                                                      {59, 62, 67},
                                                      {57, 60, 65},
                                                      {59, 62, 67},
                                                      {57, 60, 64},
                                                      {57, 60, 65},
                                                      {60, 64, 67},
                                                      {59, 62, 67},
                                                      {57, 60, 65},
                                                      {59, 62, 67},
                                                      {60, 64, 67},
                                                      {60, 64, 67}}};
// Eight eighths to a row. A hold is counted only within its own bar, so a note cannot be carried
// over by starting the next row with -2; that would simply be silent.
constexpr std::array<std::array<int, 8>, 16> kMelody{{{76, -1, 79, 76, 84, -1, 79, -1},
                                                      {74, -1, 79, 83, 79, -1, 74, -1},
                                                      {72, 76, 81, -1, 79, -1, 76, -1},
                                                      {77, -1, 81, -1, 79, 77, 76, 74},
                                                      {76, -1, 79, 76, 84, -1, 86, -1},
                                                      {83, -1, 81, 79, 74, -1, 79, -1},
                                                      {81, -1, 77, 81, 84, -1, 81, 79},
                                                      {79, -2, -2, -2, 74, 76, 77, 79},
                                                      {81, -1, 84, 81, 76, -1, 81, -1},
                                                      {77, -1, 81, 84, 81, -1, 77, -1},
                                                      {79, -1, 76, 79, 84, -1, 88, -1},
                                                      {86, -1, 83, 79, 81, -1, 83, -1},
                                                      {84, -1, 81, 77, 81, 84, -2, -1},
                                                      {83, -1, 79, 74, 79, 81, 83, -1},
                                                      {84, -1, 79, 76, 79, -1, 76, 74},
                                                      {72, -2, -2, -2, -1, -1, -1, -1}}};

// Adds a note into a looping buffer: whatever rings past the end continues at the start.
template <typename Voice>
void AddLooped(std::vector<float>& out, float start, float seconds, int rate, Voice&& voice) {
    // `voice` is called once per sample with time rising from 0, so callers may keep a filter or a
    // previous sample between calls. The buffer must not be empty, as its size is the divisor.
    std::size_t first = SamplesFor(start, rate), n = SamplesFor(seconds, rate);
    for (std::size_t i = 0; i < n; ++i) out[(first + i) % out.size()] += voice(Seconds(i, rate));
}

}  // namespace

std::shared_ptr<AudioClip> SoundSynth::BackgroundTune() {
    // At 128 beats a minute a beat lasts 0.46875 s and a bar 1.875 s, so 16 bars make exactly 30 s
    // and the loop ends on a bar line.
    constexpr float kBeat = 60.f / 128.f, kEighth = kBeat / 2.f, kBar = kBeat * 4.f;
    constexpr int rate = kMusicRate;
    std::vector<float> s(SamplesFor(kBar * 16.f, rate));

    for (int bar = 0; bar < 16; ++bar) {
        float barStart = kBar * static_cast<float>(bar);
        auto b = static_cast<std::size_t>(bar);
        // Bass: root on the beat, the octave bouncing on the off-beats.
        for (int step = 0; step < 8; ++step) {
            bool onBeat = step % 2 == 0;
            // Leaves steps 0, 2, 4 and 6 on the beat and only 3 and 7 off it. The beats sound an
            // octave below the table's root, and the off-beats at the root itself.
            if (!onBeat && step % 4 != 3) continue;
            float f = MidiToHz(kChordRoots[b] - 12 + (onBeat ? 0 : 12));
            AddLooped(s, barStart + kEighth * static_cast<float>(step), 0.4f, rate, [f](float t) {
                float tone = std::sin(kTau * f * t) + 0.3f * std::sin(kTau * 2.f * f * t);
                return 0.32f * tone * Strike(t, 0.005f, 7.f);
            });
        }
        // Chords: bright electric-piano stabs on every off-beat.
        for (int step = 1; step < 8; step += 2) {
            for (int note : kChords[b]) {
                float f = MidiToHz(note);
                AddLooped(s, barStart + kEighth * static_cast<float>(step), 0.35f, rate, [f](float t) {
                    // The modulation fades faster than the volume, so each stab starts bright and
                    // mellows: the index is 1.4 at first and about 0.42 after 0.1 s.
                    float index = 1.4f * std::exp(-t * 12.f);
                    float fm = std::sin(kTau * f * t + index * std::sin(kTau * f * t));
                    return 0.07f * fm * Strike(t, 0.004f, 9.f);
                });
            }
        }
        // Drums: kick on 1 and 3, snare on 2 and 4, hats on every eighth.
        for (int beat = 0; beat < 4; ++beat) {
            float at = barStart + kBeat * static_cast<float>(beat);
            if (beat % 2 == 0) {
                AddLooped(s, at, 0.2f, rate, [](float t) {
                    // The kick starts at 115 Hz and quickly drops to settle near 45 Hz.
                    return 0.55f * std::sin(kTau * (45.f + 70.f * std::exp(-t * 30.f)) * t) *
                           Strike(t, 0.001f, 18.f);
                });
            } else {
                // Made anew for each hit and captured by reference, so the filter's memory lasts
                // through one snare and does not leak into the next.
                LowPass snareTone;
                AddLooped(s, at, 0.2f, rate, [this, &snareTone](float t) {
                    float n = snareTone.Step(Noise(), 5000.f, kMusicRate);
                    return (0.22f * n + 0.08f * std::sin(kTau * 190.f * t)) * Strike(t, 0.001f, 22.f);
                });
            }
        }
        for (int step = 0; step < 8; ++step) {
            float accent = step % 2 == 0 ? 1.f : 0.6f;
            float prev = 0.f;
            AddLooped(s, barStart + kEighth * static_cast<float>(step), 0.05f, rate,
                      [this, accent, &prev](float t) {
                          float n = Noise(), high = n - prev;  // a crude high-pass: hats are all fizz
                          prev = n;
                          return 0.05f * accent * high * Strike(t, 0.0005f, 90.f);
                      });
        }
        // Melody: a soft square lead with a little vibrato, and an echo three eighths later.
        for (int step = 0; step < 8; ++step) {
            int note = kMelody[b][static_cast<std::size_t>(step)];
            // Skips rests and holds alike; a hold has already been counted in the length of the
            // note before it.
            if (note < 0) continue;
            int length = 1;
            while (step + length < 8 && kMelody[b][static_cast<std::size_t>(step + length)] == -2) ++length;
            float f = MidiToHz(note);
            // Sounding for 90% of its length separates a note from the next. The 79 followed by
            // three holds is 4 eighths long, so it is held for about 0.84 s.
            float held = kEighth * static_cast<float>(length) * 0.9f;
            auto lead = [f, held](float t) {
                float vib = 1.f + 0.004f * std::sin(kTau * 5.f * t) * std::min(1.f, t * 4.f);
                float v = 0.f;
                // Odd harmonics at 1/h are the start of a square wave; stopping at the seventh
                // keeps it soft.
                for (int h = 1; h <= 7; h += 2)
                    v += std::sin(kTau * f * vib * static_cast<float>(h) * t) / static_cast<float>(h);
                return v * Adsr(t, held, 0.01f, 0.08f, 0.7f, 0.08f);
            };
            float start = barStart + kEighth * static_cast<float>(step);
            // The extra 0.1 s leaves room for the 0.08 s release, which would otherwise be cut
            // off.
            AddLooped(s, start, held + 0.1f, rate, [&lead](float t) { return 0.2f * lead(t); });
            AddLooped(s, start + 3.f * kEighth, held + 0.1f, rate,
                      [&lead](float t) { return 0.06f * lead(t); });
        }
    }
    // Squashing the peaks before normalising lets the quieter parts come up louder for the same
    // final peak.
    for (float& v : s) v = std::tanh(v * 1.2f);  // gentle glue on the peaks
    Normalize(s, 0.8f);
    return AudioClip::FromFloat("BGM_1", std::move(s), rate);
}

std::shared_ptr<AudioClip> SoundSynth::RainLoop() {
    // Four seconds of steady hiss with drops on roofs and puddles, made half a second longer and
    // folded back over its start so the loop has no seam.
    constexpr float kLength = 4.f, kFold = 0.5f;
    std::vector<float> s(SamplesFor(kLength + kFold, kRate));
    LowPass high, low, drop;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float n = Noise();
        // Subtracting the lower filter from the higher leaves roughly the band from 500 to 6000
        // Hz. Both must receive the same n, or the low part would not cancel.
        const float band = high.Step(n, 6000.f, kRate) - low.Step(n, 500.f, kRate);  // the wash of it
        s[i] = 0.6f * band;
    }
    // 260 drops over 4.5 s are about 58 a second. `pitch` is the cutoff of each drop's noise, 1800
    // to 3200 Hz, and the gain varies from 0.15 to 0.35.
    for (int k = 0; k < 260; ++k) {
        const float at = (0.5f + 0.5f * Noise()) * (kLength + kFold);
        const float pitch = 1800.f + 1400.f * (0.5f + 0.5f * Noise());
        const float gain = 0.15f + 0.2f * (0.5f + 0.5f * Noise());
        const std::size_t from = SamplesFor(at, kRate), n = SamplesFor(0.03f, kRate);
        for (std::size_t i = 0; i < n && from + i < s.size(); ++i) {
            const float t = Seconds(i, kRate);
            s[from + i] += gain * drop.Step(Noise(), pitch, kRate) * Strike(t, 0.0005f, 160.f);
        }
    }
    const std::size_t loop = SamplesFor(kLength, kRate), fold = s.size() - loop;
    // Fades from the extra tail into the original start. At i = 0 the sample is exactly s[loop],
    // the natural successor of the last one kept, which is what hides the seam. The tail can be
    // dropped only after this.
    for (std::size_t i = 0; i < fold; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fold);
        s[i] = s[i] * w + s[loop + i] * (1.f - w);
    }
    s.resize(loop);
    Normalize(s, 0.6f);
    return AudioClip::FromFloat("Hujan", std::move(s), kRate);
}

// The keys match the names the builders give their clips. Reordering these calls changes which
// random numbers each sound draws, and so how it comes out.
SoundBank SoundSynth::BuildAll() {
    SoundBank bank;
    bank.Add("Engine", EngineLoop());
    bank.Add("Footstep", Footstep());
    bank.Add("ButtonClick", ButtonClick());
    bank.Add("Notif", NotificationChime());
    bank.Add("GetMoney", Cash());
    bank.Add("FemalePay", HappyVoice(true));
    bank.Add("MalePay", HappyVoice(false));
    bank.Add("FemaleHit", HitCry(true));
    bank.Add("MaleHit", HitCry(false));
    bank.Add("CarHit", Crash());
    bank.Add("FillBensin", FuelPump());
    bank.Add("Hujan", RainLoop());
    bank.Add("BGM_1", BackgroundTune());
    return bank;
}

}  // namespace narik
