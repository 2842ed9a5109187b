/*
 * Builds immutable clips from float or 16-bit samples; both routes end in FromFloat, which checks
 * the input and assigns the id.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/engine/Log.h"

namespace narik {

namespace {
// Counting starts at 1, so no clip made here shares the default id 0; being atomic, it allows
// clips to be made on several threads.
std::atomic<std::uint64_t> nextClipId{1};
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples,
                                                int sampleRate) {
    if (samples.empty() || sampleRate < 1000 || sampleRate > 192000) {
        Log::Warning("Audio clip '" + name + "' has no samples or a bad sample rate");
        return nullptr;
    }
    // Clamping alone would let NaN through, so non-finite samples become silence.
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->samples_ = std::move(samples);
    clip->sampleRate_ = sampleRate;
    clip->id_ = nextClipId++;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, std::span<const std::int16_t> pcm,
                                                int sampleRate) {
    std::vector<float> samples(pcm.size());
    // Maps -32768 to exactly -1 and 32767 to just under 1.
    std::transform(pcm.begin(), pcm.end(), samples.begin(), [](std::int16_t v) { return v / 32768.f; });
    return FromFloat(std::move(name), std::move(samples), sampleRate);
}

std::vector<std::int16_t> AudioClip::ToPcm16() const {
    std::vector<std::int16_t> out(samples_.size());
    std::transform(samples_.begin(), samples_.end(), out.begin(),
                   [](float s) { return static_cast<std::int16_t>(std::lround(s * 32767.f)); });
    return out;
}

}  // namespace narik
