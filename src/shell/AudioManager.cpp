/*
 * Plays music and effects through two shared sources, finding clips by name in the sound lists,
 * and mutes each source from the stored settings. Start begins the music, hooks the buttons and
 * toggles and applies the settings; after that, each finished scene load hooks the controls again
 * through the loader's event. The hooked controls are remembered as Refs, so OnDestroy can unhook
 * those that still exist.
 */
#include "shell/AudioManager.h"

#include "core/StoreKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "shell/ASyncSceneLoader.h"

namespace narik {

namespace {
constexpr const char* kButtonHandler = "PlayButtonSfx";
constexpr const char* kToggleHandler = "PlayToggleSfx";
constexpr const char* kClickSound = "ButtonClick";
}  // namespace

void AudioManager::Awake() { claim_.Claim(instance, *this); }

void AudioManager::OnEnable() {
    // A duplicate never subscribes, so its token stays 0 and OnDisable has nothing to undo.
    if (claim_.duplicate()) return;
    sceneLoadedToken_ = ASyncSceneLoader::OnSceneFinishLoaded.Subscribe([this] { AssignButtonListeners(); });
}

void AudioManager::OnDisable() {
    if (sceneLoadedToken_ != 0) ASyncSceneLoader::OnSceneFinishLoaded.Unsubscribe(sceneLoadedToken_);
    // Zero means not subscribed, which keeps a repeated disable from unsubscribing twice.
    sceneLoadedToken_ = 0;
}

void AudioManager::OnDestroy() {
    // Handlers left on buttons that outlive us (persistent screens) would call a dead manager.
    for (auto& b : buttons_)
        if (Button* button = b.get()) button->onClick.RemoveListener(this, kButtonHandler);
    for (auto& t : toggles_)
        if (Toggle* toggle = t.get()) toggle->onValueChanged.RemoveListener(this, kToggleHandler);
    SingleInstance::Release(instance, *this);
}

void AudioManager::Start() {
    if (claim_.duplicate()) return;
    PlayMusic(BGMOnStart, 1.f, true);
    AssignButtonListeners();
    SetAudioSFX();
    SetAudioMusic();
}

// When two entries share a name the first one wins. The result points into the list, so it must
// not be kept across a change to that list.
const Sound* AudioManager::FindSound(const std::vector<Sound>& list, std::string_view name) {
    for (const Sound& s : list)
        if (s.name == name) return &s;
    return nullptr;
}

void AudioManager::WarnMissing(std::string_view name) {
    Log::Warning("Sound with name :" + std::string(name) + " not found");
}

void AudioManager::PlayMusic(std::string_view name, float volume, bool loop) {
    if (!BGMSource) return;
    // The old track stops before the lookup, so an unknown name leaves the music silent, with the
    // previous clip, volume and loop flag still set.
    BGMSource->Stop();
    const Sound* sound = FindSound(BGMSounds, name);
    if (!sound) {
        WarnMissing(name);
        return;
    }
    BGMSource->clip = sound->clip;
    BGMSource->Play();
    BGMSource->volume = volume;
    BGMSource->loop = loop;
}

void AudioManager::PlaySfx(std::string_view name, bool randomPitch) {
    if (!SFXSource) return;
    // The pitch belongs to the shared source, so it also bends effects still sounding.
    SFXSource->pitch = randomPitch ? engine().random().Range(kMinRandomPitch, kMaxRandomPitch) : 1.f;
    const Sound* sound = FindSound(SFXSounds, name);
    if (!sound) {
        WarnMissing(name);
        return;
    }
    SFXSource->PlayOneShot(sound->clip);
    // Raised only once the sound was found and started, so a missing name notifies nobody.
    effectPlayed.Invoke(name, randomPitch);
}

void AudioManager::AssignButtonListeners() {
    // The lists are rebuilt on each run, so references to controls of unloaded scenes do not pile
    // up.
    buttons_.clear();
    for (Button* button : engine().FindObjectsOfType<Button>(true)) {
        // Removing by owner and handler name first is what keeps a button that survived a scene
        // load from clicking twice.
        button->onClick.RemoveListener(this, kButtonHandler);
        button->onClick.AddListener(this, kButtonHandler, [this] { PlayButtonSfx(); });
        buttons_.push_back(button->RefAs<Button>());
    }
    toggles_.clear();
    for (Toggle* toggle : engine().FindObjectsOfType<Toggle>(true)) {
        toggle->onValueChanged.RemoveListener(this, kToggleHandler);
        toggle->onValueChanged.AddListener(this, kToggleHandler, [this](bool isOn) { PlayToggleSfx(isOn); });
        toggles_.push_back(toggle->RefAs<Toggle>());
    }
}

void AudioManager::PlayButtonSfx() { PlaySfx(kClickSound, false); }

void AudioManager::PlayToggleSfx(bool /*isOn*/) { PlaySfx(kClickSound, false); }

// Only a 1 counts as on; any other number, such as 0 or 2, reads as off. Without a store the
// default decides by the same test.
bool AudioManager::IsSettingOn(std::string_view key, int defaultValue) const {
    const KeyValueStore* store = engine().service<KeyValueStore>();
    return (store ? store->GetInt(key, defaultValue) : defaultValue) == 1;
}

void AudioManager::SetAudioSFX() {
    if (SFXSource) SFXSource->mute = !IsSettingOn(keys::kSfxSetting, keys::kDefaultSfxSetting);
}

void AudioManager::SetAudioMusic() {
    if (BGMSource) BGMSource->mute = !IsSettingOn(keys::kBgmSetting, keys::kDefaultBgmSetting);
}

void AudioManager::LoadData() {
    SetAudioSFX();
    SetAudioMusic();
}

// Holds until the next PlayMusic that finds its track, which sets a volume of its own.
void AudioManager::SetMusicVolume(float volume) {
    if (BGMSource) BGMSource->volume = volume;
}

void AudioManager::SetSFXVolume(float volume) {
    if (SFXSource) SFXSource->volume = volume;
}

}  // namespace narik
