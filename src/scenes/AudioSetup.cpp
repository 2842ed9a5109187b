/*
 * Assembles the audio manager: one object, two child sources for music and effects, and two sound
 * lists looked up by name in the sound bank. The sources are made silent at first, so playing is
 * left to the manager.
 */
#include "scenes/AudioSetup.h"

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "shell/AudioManager.h"

namespace narik {

namespace {

// The lists the game's components ask for by name.
const std::vector<std::string> kMusic = {"BGM_1"};
const std::vector<std::string> kEffects = {"ButtonClick", "Notif",   "GetMoney", "FemalePay", "MalePay",
                                           "FemaleHit",   "MaleHit", "CarHit",   "FillBensin"};
constexpr float kMusicVolume = 1.f;  // the manager starts the music at full volume
constexpr float kEffectsVolume = 1.f;

// A name without a clip is logged and left out, so the list can be shorter than the names. Without
// a bank the list is empty and nothing is logged.
std::vector<Sound> SoundList(const SoundBank* bank, const std::vector<std::string>& names) {
    std::vector<Sound> list;
    if (!bank) return list;
    for (const std::string& name : names) {
        if (auto clip = bank->Find(name)) {
            list.push_back({name, clip});
        } else {
            Log::Warning("The sound bank has no clip \"" + name + "\"");
        }
    }
    return list;
}

AudioSource& QuietSource(Engine& engine, const char* name, GameObject& parent, float volume) {
    GameObject& object = engine.CreateObject(name, &parent.transform());
    AudioSource& source = object.AddComponent<AudioSource>();
    // Keeps the source from starting by itself when its object wakes.
    source.playOnAwake = false;
    source.volume = volume;
    return source;
}

}  // namespace

AudioManager& CreateAudioManager(Engine& engine) {
    GameObject& object = engine.CreateObject("AudioManager");
    auto& manager = object.AddComponent<AudioManager>();
    // Leaving here spares the doomed object its child sources and lists. The returned reference is
    // then good only until the object is destroyed, so callers must not keep it.
    if (object.destroyPending()) return manager;  // a copy in a later scene: it goes away
    manager.BGMSource = &QuietSource(engine, "BGM", object, kMusicVolume);
    manager.SFXSource = &QuietSource(engine, "SFX", object, kEffectsVolume);
    const SoundBank* bank = engine.service<SoundBank>();
    manager.BGMSounds = SoundList(bank, kMusic);
    manager.SFXSounds = SoundList(bank, kEffects);
    return manager;
}

}  // namespace narik
