#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SingleInstance.h"
#include "shell/Sound.h"

namespace narik {

class AudioSource;
class Button;
class Toggle;

// The one audio manager, kept across scene loads: plays the music and every named effect, and
// gives every button and toggle of the loaded scenes its click.
class AudioManager : public Component {
  public:
    static inline AudioManager* instance = nullptr;

    std::string BGMOnStart = "BGM_1";
    AudioSource* BGMSource = nullptr;  // music
    AudioSource* SFXSource = nullptr;  // every effect, overlapping
    std::vector<Sound> BGMSounds;
    std::vector<Sound> SFXSounds;

    // Effects pitched at random sit in this range, so repeated hits and payments do not sound
    // mechanical.
    static constexpr float kMinRandomPitch = 0.9f;
    static constexpr float kMaxRandomPitch = 1.1f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void PlayMusic(std::string_view name, float volume, bool loop);
    void PlaySfx(std::string_view name, bool randomPitch);
    // Every effect that sounds, by name, and whether its pitch was drawn at random.
    Event<std::string_view, bool> effectPlayed;
    // Every button and toggle, inactive ones too, carries the click handler exactly once however
    // often this runs.
    void AssignButtonListeners();
    void PlayButtonSfx();
    void PlayToggleSfx(bool isOn);
    // Mute or unmute the sources from the stored settings.
    void SetAudioSFX();
    void SetAudioMusic();
    void LoadData();
    void SetMusicVolume(float volume);
    void SetSFXVolume(float volume);

    std::size_t buttonCount() const { return buttons_.size(); }
    std::size_t toggleCount() const { return toggles_.size(); }

  private:
    static const Sound* FindSound(const std::vector<Sound>& list, std::string_view name);
    static void WarnMissing(std::string_view name);
    bool IsSettingOn(std::string_view key, int defaultValue) const;

    std::vector<Ref<Button>> buttons_;
    std::vector<Ref<Toggle>> toggles_;
    Event<>::Token sceneLoadedToken_ = 0;
    SingleInstance claim_;
};

}  // namespace narik
