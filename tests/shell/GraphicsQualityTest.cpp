/*
 * Covers the graphics quality from the settings button to the renderer. The two sides meet only in
 * the store: the button writes a number from 0 to 2, and the applier in the street reads it at the
 * start and again at intervals. The first tests drive the panel through QualityScreen, and the
 * last writes the store directly and checks the camera, fog and shadow values.
 */
#include <gtest/gtest.h>

#include "core/StoreKeys.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/menu/SettingsScreen.h"
#include "shell/GraphicsQualityApplier.h"
#include "shell/GraphicsQualitySetting.h"
#include "shell/SettingScript.h"
#include "tests/shell/ShellTestRig.h"

namespace narik::test {
namespace {

struct QualityScreen : ShellRig {
    SettingScript* settings = nullptr;
    // Runs one frame between loading the scene and opening the panel, so the panel's components
    // have started by then.
    QualityScreen() {
        AddScene("Kota", [this](Engine& e) {
            Canvas& canvas = Canvas::Create(e, "Canvas");
            settings = &CreateSettingsPanel(e, *canvas.GetComponent<RectTransform>(), {});
        });
        engine.LoadScene("Kota");
        Frames(1);
        OpenSettingsPanel(*settings);
    }
    std::string Shown() { return settings->gameObject().GetComponent<GraphicsQualitySetting>()->label->text; }
    void Press() { engine.Find("TombolKualitasGrafis")->GetComponent<Button>()->Press(); }
};

TEST(GraphicsQuality, the_settings_button_steps_through_the_qualities_and_stores_each) {
    QualityScreen screen;
    EXPECT_EQ(screen.Shown(), "Sedang");
    EXPECT_FALSE(screen.store->HasKey(keys::kKualitasGrafis)) << "opening the screen writes nothing";
    struct Step {
        int stored;
        const char* shown;
    };
    // With nothing stored the quality is 1, and each press adds one and wraps after 2: 1 goes to
    // 2, then 0, 1 and 2 again.
    for (Step step : {Step{2, "Tinggi"}, Step{0, "Rendah"}, Step{1, "Sedang"}, Step{2, "Tinggi"}}) {
        screen.Press();
        // The key is spelled out here, so renaming the constant's value, which would lose stored
        // choices, fails the test. The fallback of -1 matches no step.
        EXPECT_EQ(screen.store->GetInt("kualitasGrafis", -1), step.stored);
        EXPECT_EQ(screen.Shown(), step.shown);
    }
}

TEST(GraphicsQuality, a_stored_value_out_of_range_reads_as_medium) {
    for (int bad : {-1, 3, 99}) {
        QualityScreen screen;
        screen.store->SetInt(keys::kKualitasGrafis, bad);
        // The constructor already opened the panel once; opening it again makes it read the value
        // just stored.
        OpenSettingsPanel(*screen.settings);
        EXPECT_EQ(screen.Shown(), "Sedang") << bad;
        screen.Press();
        // The press counts on from the medium that was read and not from the bad number, so 99
        // leads to 2.
        EXPECT_EQ(screen.store->GetInt(keys::kKualitasGrafis), 2) << bad;
    }
}

TEST(GraphicsQuality, the_street_takes_the_stored_quality_at_start_and_follows_a_change) {
    ShellRig rig;
    RenderSettings& settings = rig.engine.services().Provide(std::make_unique<RenderSettings>());
    GameObject& cam = rig.engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    Camera& camera = cam.AddComponent<Camera>();
    // Stored before the applier's first frame, so the low quality must come from the start and not
    // from a later look.
    rig.store->SetInt(keys::kKualitasGrafis, 0);
    rig.engine.CreateObject("Kualitas").AddComponent<GraphicsQualityApplier>();
    rig.Frames(1);
    EXPECT_FLOAT_EQ(camera.farClipPlane, 220.f);
    // The fog ends exactly at the far plane, here and at the high quality, so distant objects have
    // faded out before the camera cuts them off.
    EXPECT_FLOAT_EQ(settings.fogEndDistance, 220.f);
    EXPECT_FLOAT_EQ(settings.fogStartDistance, 80.f);
    EXPECT_FALSE(settings.shadows);
    rig.store->SetInt(keys::kKualitasGrafis, 2);
    // Forty frames are about 0.67 s, longer than the half second between two looks.
    rig.Frames(40);  // the applier looks twice a second
    EXPECT_FLOAT_EQ(camera.farClipPlane, 450.f);
    EXPECT_FLOAT_EQ(settings.fogEndDistance, 450.f);
    EXPECT_TRUE(settings.shadows);
    EXPECT_FLOAT_EQ(settings.shadowDistance, 70.f);
    EXPECT_EQ(settings.shadowMapSize, 2048);
    rig.store->SetInt(keys::kKualitasGrafis, 1);
    rig.Frames(40);
    EXPECT_FLOAT_EQ(camera.farClipPlane, 320.f);
    EXPECT_FLOAT_EQ(settings.fogStartDistance, 110.f);
    EXPECT_TRUE(settings.shadows);
    EXPECT_FLOAT_EQ(settings.shadowDistance, 50.f);
    EXPECT_EQ(settings.shadowMapSize, 1024);
}

}  // namespace
}  // namespace narik::test
