/*
 * Mirrors the base device's voice state into OpenAL. The base class calls the Output hooks after
 * its own state has changed; each hook finds the voice's AL source in sources_ and quietly does
 * nothing for an unknown id. Starting a voice fetches the clip's buffer from buffers_, filling it
 * on first use, then sets the parameters and plays.
 */
#include "platform/audio/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"

namespace narik {

struct OpenAlAudioDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open() {
    auto handles = std::make_unique<Handles>();
    handles->device = alcOpenDevice(nullptr);
    if (!handles->device) return nullptr;
    handles->context = alcCreateContext(handles->device, nullptr);
    // Each failure undoes what was opened so far, with the context destroyed before its device is
    // closed.
    if (!handles->context || !alcMakeContextCurrent(handles->context)) {
        if (handles->context) alcDestroyContext(handles->context);
        alcCloseDevice(handles->device);
        return nullptr;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    Log::Info("Sound output opened");
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(handles)));
}

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Handles> handles) : al_(std::move(handles)) {}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    // Teardown order matters: OpenAL refuses to delete a buffer still attached to a source, so
    // sources go first. The context is then released as current before it is destroyed, and the
    // device closes last.
    for (auto& [id, source] : sources_) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(al_->context);
    alcCloseDevice(al_->device);
}

unsigned OpenAlAudioDevice::BufferFor(const AudioClip& clip) {
    if (auto it = buffers_.find(clip.id()); it != buffers_.end()) return it->second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    std::vector<std::int16_t> pcm = clip.ToPcm16();
    // The size is in bytes, so 1000 samples pass 2000. OpenAL copies the data, which lets pcm go
    // at the end of the call. Mono is required for positioning, as OpenAL does not spatialise
    // stereo buffers.
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.sampleRate());
    if (alGetError() != AL_NO_ERROR) Log::Warning("Could not load the sound '" + clip.name() + "'");
    // Clip ids are never reused, so a buffer stays right for its id until the device closes.
    buffers_[clip.id()] = buffer;
    return buffer;
}

void OpenAlAudioDevice::OutputCreate(VoiceId id) {
    ALuint source = 0;
    alGenSources(1, &source);
    sources_[id] = source;
}

void OpenAlAudioDevice::OutputDestroy(VoiceId id) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sources_.erase(it);
}

void OpenAlAudioDevice::OutputParameters(VoiceId id, const Voice& v) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    ALuint s = it->second;
    alSourcef(s, AL_GAIN, v.volume);
    alSourcef(s, AL_PITCH, v.pitch);
    alSourcei(s, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    // A voice that is not spatial is placed at zero relative to the listener, so moving the
    // listener changes neither its level nor its direction.
    alSourcei(s, AL_SOURCE_RELATIVE, v.spatial ? AL_FALSE : AL_TRUE);
    if (v.spatial)
        alSource3f(s, AL_POSITION, v.position.x, v.position.y, -v.position.z);
    else
        alSource3f(s, AL_POSITION, 0.f, 0.f, 0.f);
}

void OpenAlAudioDevice::OutputPlay(VoiceId id, const Voice& v) {
    auto it = sources_.find(id);
    if (it == sources_.end() || !v.clip) return;
    ALuint s = it->second;
    // The source must be stopped first, because OpenAL rejects a buffer change while it is playing
    // or paused. Parameters are set before alSourcePlay so the first samples already have the
    // right gain and pitch.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(BufferFor(*v.clip)));
    OutputParameters(id, v);
    alSourcePlay(s);
}

void OpenAlAudioDevice::OutputStop(VoiceId id) {
    if (auto it = sources_.find(id); it != sources_.end()) alSourceStop(it->second);
}

void OpenAlAudioDevice::OutputPause(VoiceId id, bool paused) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    // Playing a paused source resumes it from where it was paused.
    if (paused)
        alSourcePause(it->second);
    else
        alSourcePlay(it->second);
}

void OpenAlAudioDevice::OutputListener(Vec3 position, Quat rotation) {
    // OpenAL is right-handed; our world is left-handed, so z flips on the way out.
    Vec3 forward = rotation * Vec3::Forward();
    Vec3 up = rotation * Vec3::Up();
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    // OpenAL expects the forward vector followed by the up vector in one array of six.
    ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace narik
