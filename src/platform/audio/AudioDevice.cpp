/*
 * Keeps the state of every voice in one table and passes changes on to an output through the
 * Output hooks. The setters store a value first and then call the hook, and they skip it when
 * nothing changed. Update runs at the end of each frame and advances each voice's position by its
 * own clock, without asking the output. It is therefore this table that decides when a sound has
 * ended, whichever device is in use.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace narik {

AudioDevice& AudioDevice::Install(Engine& engine, bool silent) {
    std::unique_ptr<AudioDevice> device;
    if (!silent) {
        device = OpenAlAudioDevice::Open();
        if (!device) Log::Warning("No sound output could be opened; playing silently");
    }
    // Reached both when silence was asked for and when opening failed, so a device is always
    // provided.
    if (!device) device = std::make_unique<NullAudioDevice>();
    AudioDevice& ref = engine.services().Provide<AudioDevice>(std::move(device));
    engine.AddStageHandler(FrameStage::EndOfFrame, [&engine] {
        // The device is looked up each frame and not captured, so the handler follows whatever the
        // service store holds at that time.
        if (AudioDevice* d = engine.service<AudioDevice>()) d->Update(engine.time().unscaledDeltaTime);
    });
    return ref;
}

AudioDevice& AudioDevice::Ensure(Engine& engine) {
    if (AudioDevice* d = engine.service<AudioDevice>()) return *d;
    // A caller that needs a device before one was installed gets a silent one.
    return Install(engine, true);
}

AudioDevice::~AudioDevice() = default;

AudioDevice::Voice* AudioDevice::Find(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}
const AudioDevice::Voice* AudioDevice::Find(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

AudioDevice::VoiceId AudioDevice::CreateVoice() {
    // Each voice takes the next number and a destroyed one's is not handed out again, so a stale
    // id finds nothing and calls with it do nothing.
    VoiceId id = ++next_;
    voices_[id] = Voice{};
    OutputCreate(id);
    return id;
}

void AudioDevice::DestroyVoice(VoiceId id) {
    if (!Find(id)) return;
    // The output lets go of the voice while its entry still exists.
    OutputDestroy(id);
    voices_.erase(id);
}

// Always starts from the beginning and clears a pause, even if the voice was already playing. A
// null clip stops the voice instead.
void AudioDevice::Play(VoiceId id, std::shared_ptr<const AudioClip> clip, bool loop) {
    Voice* v = Find(id);
    if (!v) return;
    v->clip = std::move(clip);
    v->loop = loop;
    v->time = 0.0;
    v->paused = false;
    v->playing = v->clip != nullptr;
    if (v->playing)
        OutputPlay(id, *v);
    else
        OutputStop(id);
}

void AudioDevice::Stop(VoiceId id) {
    Voice* v = Find(id);
    if (!v || (!v->playing && !v->paused)) return;
    v->playing = false;
    v->paused = false;
    v->time = 0.0;
    OutputStop(id);
}

void AudioDevice::SetPaused(VoiceId id, bool paused) {
    Voice* v = Find(id);
    // A paused voice keeps playing set to true; IsPlaying and IsPaused tell the two states apart
    // by the paused flag. A stopped voice cannot be paused.
    if (!v || !v->playing || v->paused == paused) return;
    v->paused = paused;
    OutputPause(id, paused);
}

void AudioDevice::SetVolume(VoiceId id, float volume) {
    Voice* v = Find(id);
    // NaN would pass through the clamp and never compare equal to the stored value, so non-finite
    // input is dropped and the old volume stays.
    if (!v || !std::isfinite(volume)) return;
    volume = std::clamp(volume, 0.f, 1.f);
    if (v->volume == volume) return;
    v->volume = volume;
    OutputParameters(id, *v);
}

void AudioDevice::SetPitch(VoiceId id, float pitch) {
    Voice* v = Find(id);
    if (!v || !std::isfinite(pitch)) return;
    pitch = std::clamp(pitch, 0.01f, 3.f);  // the range every output can play
    if (v->pitch == pitch) return;
    v->pitch = pitch;
    OutputParameters(id, *v);
}

void AudioDevice::SetLoop(VoiceId id, bool loop) {
    Voice* v = Find(id);
    if (!v || v->loop == loop) return;
    v->loop = loop;
    OutputParameters(id, *v);
}

void AudioDevice::SetPosition(VoiceId id, Vec3 position, bool spatial) {
    Voice* v = Find(id);
    if (!v || (v->position == position && v->spatial == spatial)) return;
    v->position = position;
    v->spatial = spatial;
    OutputParameters(id, *v);
}

void AudioDevice::SetListener(Vec3 position, Quat rotation) { OutputListener(position, rotation); }

bool AudioDevice::IsPlaying(VoiceId id) const {
    const Voice* v = Find(id);
    return v && v->playing && !v->paused;
}
bool AudioDevice::IsPaused(VoiceId id) const {
    const Voice* v = Find(id);
    return v && v->playing && v->paused;
}
float AudioDevice::Time(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? static_cast<float>(v->time) : 0.f;
}
float AudioDevice::Volume(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->volume : 0.f;
}
float AudioDevice::Pitch(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->pitch : 1.f;
}

std::size_t AudioDevice::PlayingCount() const {
    return static_cast<std::size_t>(std::count_if(
        voices_.begin(), voices_.end(), [](auto& kv) { return kv.second.playing && !kv.second.paused; }));
}

void AudioDevice::Update(float realSeconds) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative times.
    if (!(realSeconds > 0.f)) return;
    for (auto& [id, v] : voices_) {
        if (!v.playing || v.paused || !v.clip) continue;
        double length = v.clip->length();
        // Pitch scales the speed through the clip: half a second at pitch 2 moves the position on
        // by one second.
        v.time += static_cast<double>(realSeconds) * v.pitch;
        if (v.time < length) continue;
        if (v.loop && length > 0.0) {
            // The remainder keeps the overshoot and copes with several passes in one step: 4.5 s
            // in a 2 s clip continues at 0.5 s.
            v.time = std::fmod(v.time, length);
        } else {
            // A finished voice stays in the table with its clip and settings until DestroyVoice,
            // so it can be played again.
            v.playing = false;
            v.time = 0.0;
            OutputStop(id);
        }
    }
}

}  // namespace narik
