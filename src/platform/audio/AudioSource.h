#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Component.h"

namespace narik {

class AudioClip;

// Plays clips on its object. The fields may be changed at any time; the voices follow them after
// every frame (LateUpdate) and at once on Play. Muting keeps the sound running silently. One-shots
// overlap each other and the main clip, and follow the source's volume, pitch and mute while
// they sound.
class AudioSource : public Component {
  public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;   // plays `clip` when the source starts and whenever it is enabled again
    float spatialBlend = 0.f;  // 0 = everywhere alike, above 0.5 = heard from the object's position

    void Play();
    void Stop();  // the main clip and every one-shot
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.f);
    bool isPlaying() const;  // the main clip or a one-shot is sounding
    float time() const;      // seconds into the main clip
    std::size_t oneShotsPlaying() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    struct OneShot {
        AudioDevice::VoiceId voice;
        float scale;
    };
    AudioDevice* device() const;
    void Sync();
    void ApplyTo(AudioDevice::VoiceId voice, float scale) const;

    AudioDevice::VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
    std::vector<AudioDevice::VoiceId> idle_;  // finished one-shot voices, reused
    bool startedOnce_ = false;
};

}  // namespace narik
