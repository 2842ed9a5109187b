#pragma once

#include <memory>
#include <unordered_map>

#include "platform/audio/AudioDevice.h"

namespace narik {

// Sound through OpenAL Soft: one AL source per voice, one AL buffer per clip (made on first play and
// kept while the device lives).
class OpenAlAudioDevice final : public AudioDevice {
  public:
    // Null when no output device or context can be opened.
    static std::unique_ptr<OpenAlAudioDevice> Open();
    ~OpenAlAudioDevice() override;
    bool silent() const override { return false; }

  private:
    struct Handles;
    explicit OpenAlAudioDevice(std::unique_ptr<Handles> handles);
    unsigned BufferFor(const AudioClip& clip);

    void OutputCreate(VoiceId id) override;
    void OutputDestroy(VoiceId id) override;
    void OutputPlay(VoiceId id, const Voice& v) override;
    void OutputStop(VoiceId id) override;
    void OutputPause(VoiceId id, bool paused) override;
    void OutputParameters(VoiceId id, const Voice& v) override;
    void OutputListener(Vec3 position, Quat rotation) override;

    std::unique_ptr<Handles> al_;
    std::unordered_map<VoiceId, unsigned> sources_;
    std::unordered_map<std::uint64_t, unsigned> buffers_;
};

}  // namespace narik
