/*
 * Checks that the settings panel, the key-value store, the audio sources and the camera agree.
 * Values go from the store into the widgets when the panel opens, and from a changed widget back
 * to the store and to the live audio source or camera. SettingsScreen registers its scene in the
 * constructor but loads it in Open, so a test can put values in the store first. The widget and
 * camera pointers are null until Open has run.
 */
#include <gtest/gtest.h>

#include "core/StoreKeys.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "player/Cinetouch.h"
#include "scenes/menu/SettingsScreen.h"
#include "shell/SettingScript.h"
#include "tests/shell/ShellTestRig.h"

namespace narik::test {
namespace {

// The settings screen as the street has it, with the camera control beside it.
struct SettingsScreen : ShellRig {
    SettingScript* settings = nullptr;
    Cinetouch* camera = nullptr;
    explicit SettingsScreen(bool withCamera = true) {
        AddScene("Kota", [this, withCamera](Engine& e) {
            // The camera is made before the panel because its pointer is passed to the panel by
            // value; without a camera the panel gets null.
            if (withCamera) camera = &e.CreateObject("CameraControl").AddComponent<Cinetouch>();
            Canvas& canvas = Canvas::Create(e, "Canvas");
            settings = &CreateSettingsPanel(e, *canvas.GetComponent<RectTransform>(),
                                            {.menuScene = "", .cinetouch = camera});
        });
    }
    void Open() {
        engine.LoadScene("Kota");
        Frames(1);
        // Opened after a frame has run on the freshly loaded scene, so its components have had
        // their start.
        OpenSettingsPanel(*settings);
    }
};

TEST(SettingScript, fresh_install_shows_both_toggles_on_and_the_slider_at_its_default) {
    SettingsScreen screen;
    screen.Open();
    EXPECT_TRUE(screen.settings->sfx->isOn());
    EXPECT_TRUE(screen.settings->bgm->isOn());
    EXPECT_FLOAT_EQ(screen.settings->sensitivitySlider->value(), 0.1f);
    // Showing the stored values writes nothing and clicks nothing.
    EXPECT_EQ(screen.store->PendingCount(), 0u);
    // A toggle changed by the player could click; filling the widgets from the store must not
    // sound like that.
    EXPECT_EQ(screen.effectsSounding(), 0u);
}

TEST(SettingScript, stored_values_come_back_into_the_widgets) {
    SettingsScreen screen;
    screen.store->SetInt(keys::kSfxSetting, 0);
    screen.store->SetInt(keys::kBgmSetting, 7);  // anything but 1 is off
    screen.store->SetFloat(keys::kSensiCamSetting, 0.3f);
    screen.Open();
    EXPECT_FALSE(screen.settings->sfx->isOn());
    EXPECT_FALSE(screen.settings->bgm->isOn());
    EXPECT_FLOAT_EQ(screen.settings->sensitivitySlider->value(), 0.3f);
    // The stored values reach the audio sources too, without a toggle being touched.
    EXPECT_TRUE(screen.audio().SFXSource->mute);
    EXPECT_TRUE(screen.audio().BGMSource->mute);
}

TEST(SettingScript, toggles_write_their_setting_and_mute_their_source_at_once) {
    struct Case {
        const char* name;
        std::string_view key;
        // Pointers to members let one table serve both toggles: they are applied to whichever
        // screen the loop has just built.
        Toggle* SettingScript::*toggle;
        AudioSource* AudioManager::*source;
    };
    for (const Case& c : {Case{"effects", keys::kSfxSetting, &SettingScript::sfx, &AudioManager::SFXSource},
                          Case{"music", keys::kBgmSetting, &SettingScript::bgm, &AudioManager::BGMSource}}) {
        SCOPED_TRACE(c.name);
        SettingsScreen screen;
        screen.Open();
        Toggle& toggle = *(screen.settings->*c.toggle);
        AudioSource& source = *(screen.audio().*c.source);
        toggle.SetIsOn(false);
        // The fallback of -1 differs from both stored values, so a key that was not written cannot
        // pass for "off".
        EXPECT_EQ(screen.store->GetInt(c.key, -1), 0);
        EXPECT_TRUE(source.mute);
        EXPECT_GT(screen.store->PendingCount(), 0u);  // written, left for the store's own flush
        toggle.SetIsOn(true);
        EXPECT_EQ(screen.store->GetInt(c.key, -1), 1);
        EXPECT_FALSE(source.mute);
    }
}

TEST(SettingScript, slider_writes_the_sensitivity_and_changes_the_camera_at_once) {
    SettingsScreen screen;
    screen.Open();
    ASSERT_NE(screen.camera, nullptr);
    // The camera starts from the same default that the slider shows, so the change to 0.25 below
    // must come from the slider.
    EXPECT_FLOAT_EQ(screen.camera->sensitivity, 0.1f);
    screen.settings->sensitivitySlider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(screen.store->GetFloat(keys::kSensiCamSetting, -1.f), 0.25f);
    EXPECT_FLOAT_EQ(screen.camera->sensitivity, 0.25f);
}

TEST(SettingScript, without_a_camera_the_next_camera_reads_the_stored_sensitivity) {
    // With no camera to update, moving the slider can only leave its value in the store.
    SettingsScreen menu(/*withCamera=*/false);
    menu.Open();
    menu.settings->sensitivitySlider->SetValue(0.4f);
    Cinetouch& later = menu.engine.CreateObject("CameraControl").AddComponent<Cinetouch>();
    // Checked straight after AddComponent with no frame between, so the camera must read the store
    // as it is added.
    EXPECT_FLOAT_EQ(later.sensitivity, 0.4f);
}

}  // namespace
}  // namespace narik::test
