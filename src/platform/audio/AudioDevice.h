#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/math/Quat.h"

namespace narik {

class AudioClip;
class Engine;

// The sound output: voices that play one clip each. The device keeps every voice's state itself
// (playing, paused, volume, pitch, loop, and the clip time, advanced by real time × pitch so that
// clips that do not loop end), the same whether sound reaches a speaker or not; an output back end
// (OpenAL) follows that state. Headless, or when no output opens, the silent device behaves alike.
class AudioDevice {
  public:
    using VoiceId = std::uint32_t;

    // Opens the OpenAL output unless `silent` (falling back to silence), provides the service and
    // advances the voices at the end of every frame.
    static AudioDevice& Install(Engine& engine, bool silent);
    // The installed device, or a silent one installed now.
    static AudioDevice& Ensure(Engine& engine);

    virtual ~AudioDevice();
    virtual bool silent() const = 0;

    VoiceId CreateVoice();
    void DestroyVoice(VoiceId voice);
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop);  // from the start
    void Stop(VoiceId voice);
    void SetPaused(VoiceId voice, bool paused);
    void SetVolume(VoiceId voice, float volume);  // 0..1 (clamped)
    void SetPitch(VoiceId voice, float pitch);    // speed factor; also changes the time a clip lasts
    void SetLoop(VoiceId voice, bool loop);
    // Positional sound: `spatial` voices are heard from `position` relative to the listener.
    void SetPosition(VoiceId voice, Vec3 position, bool spatial);
    void SetListener(Vec3 position, Quat rotation);

    bool IsPlaying(VoiceId voice) const;  // playing and not paused
    bool IsPaused(VoiceId voice) const;
    float Time(VoiceId voice) const;  // seconds into the clip
    float Volume(VoiceId voice) const;
    float Pitch(VoiceId voice) const;
    std::size_t PlayingCount() const;

    // Advances every playing voice by `realSeconds`.
    void Update(float realSeconds);

  protected:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool playing = false;
        bool paused = false;
        bool loop = false;
        float volume = 1.f;
        float pitch = 1.f;
        double time = 0.0;
        Vec3 position;
        bool spatial = false;
    };
    AudioDevice() = default;
    // Back-end hooks, called after the state changed.
    virtual void OutputCreate(VoiceId) {}
    virtual void OutputDestroy(VoiceId) {}
    virtual void OutputPlay(VoiceId, const Voice&) {}
    virtual void OutputStop(VoiceId) {}
    virtual void OutputPause(VoiceId, bool) {}
    virtual void OutputParameters(VoiceId, const Voice&) {}
    virtual void OutputListener(Vec3, Quat) {}

  private:
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 0;
};

}  // namespace narik
