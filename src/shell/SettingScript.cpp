/*
 * Carries three settings between the screen's widgets and the key-value store. GetSettingValue
 * fills the widgets; each setter goes the other way, writing the store and then updating the audio
 * manager or camera if there is one. Without a store neither direction does anything, and an
 * unbound widget is skipped.
 */
#include "shell/SettingScript.h"

#include "core/StoreKeys.h"
#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "player/Cinetouch.h"
#include "shell/ASyncSceneLoader.h"
#include "shell/AudioManager.h"

namespace narik {

void SettingScript::GetSettingValue() {
    KeyValueStore* store = engine().service<KeyValueStore>();
    if (!store) return;
    // Only a stored 1 shows the toggle as on; any other number shows it off.
    if (sfx) sfx->SetIsOnWithoutNotify(store->GetInt(keys::kSfxSetting, keys::kDefaultSfxSetting) == 1);
    if (bgm) bgm->SetIsOnWithoutNotify(store->GetInt(keys::kBgmSetting, keys::kDefaultBgmSetting) == 1);
    if (sensitivitySlider)
        sensitivitySlider->SetValueWithoutNotify(
            store->GetFloat(keys::kSensiCamSetting, keys::kDefaultSensiCamSetting));
}

void SettingScript::SetSFX() {
    KeyValueStore* store = engine().service<KeyValueStore>();
    if (!store || !sfx) return;
    store->SetInt(keys::kSfxSetting, sfx->isOn() ? 1 : 0);
    // Called after the write because no value is passed along: the new one is already in the store
    // by then.
    if (AudioManager::instance) AudioManager::instance->SetAudioSFX();
}

void SettingScript::SetBGM() {
    KeyValueStore* store = engine().service<KeyValueStore>();
    if (!store || !bgm) return;
    store->SetInt(keys::kBgmSetting, bgm->isOn() ? 1 : 0);
    if (AudioManager::instance) AudioManager::instance->SetAudioMusic();
}

void SettingScript::SetSensitivity() {
    KeyValueStore* store = engine().service<KeyValueStore>();
    if (!store || !sensitivitySlider) return;
    float value = sensitivitySlider->value();
    store->SetFloat(keys::kSensiCamSetting, value);
    // A camera that is already running gets the value directly, since it would otherwise read it
    // only when made.
    if (cinetouch) cinetouch->sensitivity = value;
}

void SettingScript::PindahScene(const std::string& sceneName) {
    if (ASyncSceneLoader::instance) ASyncSceneLoader::instance->LoadSceneBtn(sceneName);
}

void SettingScript::QuitGame() {
    if (ASyncSceneLoader::instance) ASyncSceneLoader::instance->KeluarGame();
}

}  // namespace narik
