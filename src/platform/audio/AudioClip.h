#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace narik {

// A mono sound in memory: float samples in -1..1 at a sample rate. Clips are shared (sources and
// the device's buffers hold them by shared pointer) and never change once made.
class AudioClip {
  public:
    // Null for an empty clip or a rate outside 1000..192000 Hz.
    static std::shared_ptr<AudioClip> FromFloat(std::string name, std::vector<float> samples, int sampleRate);
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, std::span<const std::int16_t> samples,
                                                int sampleRate);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }
    std::uint64_t id() const { return id_; }
    std::vector<std::int16_t> ToPcm16() const;

  private:
    AudioClip() = default;
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_ = 44100;
    std::uint64_t id_ = 0;
};

}  // namespace narik
