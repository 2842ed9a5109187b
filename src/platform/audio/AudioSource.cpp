/*
 * Drives one lasting voice for the main clip and a pool of voices for overlapping one-shots, all
 * created in the shared audio device. Voices are made on first use; a one-shot voice goes from
 * oneShots_ to idle_ once stopped or finished, and PlayOneShot takes from idle_ before creating
 * another. LateUpdate copies the public fields to the voices in use, and OnDestroy gives every
 * voice back to the device.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"

namespace narik {

AudioDevice* AudioSource::device() const { return &AudioDevice::Ensure(engine()); }

void AudioSource::ApplyTo(AudioDevice::VoiceId voice, float scale) const {
    AudioDevice* d = device();
    // A one-shot's scale multiplies the source volume, so volume 0.5 with scale 0.8 sends 0.4; the
    // main voice passes 1.
    d->SetVolume(voice, mute ? 0.f : volume * scale);
    d->SetPitch(voice, pitch);
    d->SetPosition(voice, transform().position(), spatialBlend > 0.5f);
}

void AudioSource::Play() {
    AudioDevice* d = device();
    // Zero stands for "no voice yet". The voice is kept after Stop, so later plays reuse it.
    if (main_ == 0) main_ = d->CreateVoice();
    ApplyTo(main_, 1.f);
    d->Play(main_, clip, loop);
}

void AudioSource::Stop() {
    if (main_ == 0 && oneShots_.empty()) return;
    AudioDevice* d = device();
    if (main_ != 0) d->Stop(main_);
    for (const OneShot& s : oneShots_) {
        d->Stop(s.voice);
        idle_.push_back(s.voice);
    }
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (main_ == 0 && oneShots_.empty()) return;
    AudioDevice* d = device();
    if (main_ != 0) d->SetPaused(main_, true);
    for (const OneShot& s : oneShots_) d->SetPaused(s.voice, true);
}

void AudioSource::UnPause() {
    if (main_ == 0 && oneShots_.empty()) return;
    AudioDevice* d = device();
    if (main_ != 0) d->SetPaused(main_, false);
    for (const OneShot& s : oneShots_) d->SetPaused(s.voice, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    // An inactive source refuses one-shots, since OnDisable has already stopped its voices.
    if (!oneShot || !isActiveAndEnabled()) return;
    AudioDevice* d = device();
    AudioDevice::VoiceId voice = 0;
    if (!idle_.empty()) {
        voice = idle_.back();
        idle_.pop_back();
    } else {
        voice = d->CreateVoice();
    }
    float scale = std::max(0.f, volumeScale);
    ApplyTo(voice, scale);
    d->Play(voice, std::move(oneShot), false);
    oneShots_.push_back({voice, scale});
}

bool AudioSource::isPlaying() const {
    if (main_ == 0 && oneShots_.empty()) return false;
    AudioDevice* d = device();
    if (main_ != 0 && d->IsPlaying(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [d](const OneShot& s) { return d->IsPlaying(s.voice); });
}

float AudioSource::time() const { return main_ != 0 ? device()->Time(main_) : 0.f; }

std::size_t AudioSource::oneShotsPlaying() const {
    AudioDevice* d = device();
    return static_cast<std::size_t>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                                  [d](const OneShot& s) { return d->IsPlaying(s.voice); }));
}

void AudioSource::Sync() {
    if (main_ == 0 && oneShots_.empty()) return;
    AudioDevice* d = device();
    if (main_ != 0) {
        ApplyTo(main_, 1.f);
        d->SetLoop(main_, loop);
    }
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        // A paused voice also reports that it is not playing, so both tests are needed: without
        // the second, a paused one-shot would be recycled and UnPause could not resume it.
        if (!d->IsPlaying(it->voice) && !d->IsPaused(it->voice)) {
            idle_.push_back(it->voice);
            it = oneShots_.erase(it);
        } else {
            ApplyTo(it->voice, it->scale);
            ++it;
        }
    }
}

void AudioSource::Start() {
    startedOnce_ = true;
    if (playOnAwake && clip) Play();
}

void AudioSource::OnEnable() {
    // Enabling before Start plays nothing, which leaves the first play to Start and avoids
    // starting the clip twice.
    if (startedOnce_ && playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    // Looks the service up directly because device() would install a new device during teardown if
    // none were left.
    AudioDevice* d = engine().service<AudioDevice>();
    if (!d) return;
    if (main_ != 0) d->DestroyVoice(main_);
    for (const OneShot& s : oneShots_) d->DestroyVoice(s.voice);
    for (AudioDevice::VoiceId v : idle_) d->DestroyVoice(v);
    main_ = 0;
    oneShots_.clear();
    idle_.clear();
}

void AudioSource::LateUpdate() { Sync(); }

}  // namespace narik
