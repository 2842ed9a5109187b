/*
 * Checks how a cutscene ends and how the menu's play button uses it. When the player stops, by
 * reaching the end or by Skip, the handler fades the screen image, stores a key for that cutscene
 * and hides the image. The menu test follows the same path with the real intro, where the stored
 * key decides whether play shows the cutscene or goes straight to loading. Times are counted in
 * frames, 60 to a second.
 */
#include <gtest/gtest.h>

#include "core/StoreKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "scenes/menu/IntroCutscene.h"
#include "shell/CutsceneFinished.h"
#include "shell/CutscenePlayer.h"
#include "shell/MenuManager.h"
#include "tests/shell/ShellTestRig.h"

namespace narik::test {
namespace {

// A two-shot cutscene of one second each on a screen image, with its end handler.
struct ShortCutscene : ShellRig {
    // These pointers are filled by the scene builder when the constructor loads the scene.
    CutsceneFinished* finished = nullptr;
    CutscenePlayer* player = nullptr;
    RawImage* image = nullptr;
    Image* shotPicture = nullptr;
    ShortCutscene() {
        AddScene("MainMenu", [this](Engine& e) {
            Canvas& canvas = Canvas::Create(e, "CutsceneCanvas");
            RectTransform& screen = RectTransform::Create(e, "Layar", canvas.GetComponent<RectTransform>());
            image = &screen.gameObject().AddComponent<RawImage>();
            player = &canvas.gameObject().AddComponent<CutscenePlayer>();
            player->targetImage = image;
            for (int i = 0; i < 2; ++i) {
                RectTransform& shot = RectTransform::Create(e, "Shot", &screen);
                // Overwritten on each pass, so it ends at the second shot, the one on screen when
                // the video ends.
                shotPicture = &shot.gameObject().AddComponent<Image>();
                player->shots.push_back({&shot.gameObject(), 1.f, {}});
            }
            finished = &canvas.gameObject().AddComponent<CutsceneFinished>();
            // The number becomes part of the stored key, cutsceneKe3.
            finished->cutsceneKe = 3;
            finished->rawImage = image;
            finished->videoPlayer = player;
        });
        engine.LoadScene("MainMenu");
        Frames(1);
    }
};

TEST(CutsceneFinished, end_of_the_video_fades_the_image_then_stores_the_key_and_hides_it) {
    ShortCutscene cut;
    cut.player->Play();
    // Two shots of one second take 120 frames, so this stops one frame short of the end.
    cut.Frames(119);
    EXPECT_TRUE(cut.player->isPlaying());
    EXPECT_FLOAT_EQ(cut.image->color.a, 1.f);
    cut.Frames(2);  // the end is reached: the fade starts
    EXPECT_FALSE(cut.player->isPlaying());
    cut.Frames(29);
    // Half of the one-second fade: the image and what plays on it are half transparent.
    EXPECT_NEAR(cut.image->color.a, 0.5f, 0.02f);
    EXPECT_NEAR(cut.shotPicture->color.a, 0.5f, 0.02f);
    // The key comes only after the fade, so a cutscene left halfway through it does not count as
    // seen.
    EXPECT_FALSE(cut.store->HasKey("cutsceneKe3"));
    cut.Frames(31);
    EXPECT_EQ(cut.store->GetInt("cutsceneKe3", 0), 1);
    EXPECT_EQ(cut.store->PendingCount(), 0u);  // flushed
    EXPECT_FLOAT_EQ(cut.image->color.a, 0.f);
    EXPECT_FALSE(cut.image->gameObject().activeSelf());
}

TEST(CutsceneFinished, fade_runs_on_game_time) {
    ShortCutscene cut;
    cut.player->Play();
    cut.engine.SetTimeScale(0.f);
    cut.Frames(1);
    cut.player->Skip();
    // Two seconds of real time, twice the length of the fade, yet nothing moves while game time
    // stands still.
    cut.Frames(120);
    EXPECT_FLOAT_EQ(cut.image->color.a, 1.f);
    cut.engine.SetTimeScale(1.f);
    // Sixty frames for the one-second fade and one more to finish it.
    cut.Frames(61);
    EXPECT_FALSE(cut.image->gameObject().activeSelf());
}

TEST(MenuManager, play_shows_the_intro_once_then_goes_straight_to_the_loader) {
    ShellRig rig;
    MenuManager* menu = nullptr;
    GameObject* popUp = nullptr;
    // Runs again when the menu is loaded a second time and points menu and popUp at the new
    // scene's objects.
    rig.AddScene("MainMenu", [&](Engine& e) {
        popUp = &e.CreateObject("PopUpAksesAwal");
        // Starts hidden, so seeing it active later proves that the menu opened it.
        popUp->SetActive(false);
        CutsceneFinished& intro = CreateIntroCutscene(e);
        menu = &e.CreateObject("MenuManager").AddComponent<MenuManager>();
        menu->popUpAksesAwal = popUp;
        menu->introCutscene = &intro;
        menu->introPlayer = intro.videoPlayer;
    });
    rig.AddScene("Kota", [](Engine& e) { e.CreateObject("Jalan"); });
    rig.engine.LoadScene("MainMenu");
    rig.Frames(1);
    EXPECT_TRUE(popUp->activeSelf());  // greets the player when the menu opens

    menu->TombolMain("Kota");
    EXPECT_TRUE(menu->introPlayer->isPlaying());
    rig.Frames(60);
    EXPECT_EQ(rig.engine.activeSceneName(), "MainMenu");
    // A second into the intro the loader is still idle: the load waits for the cutscene to end.
    EXPECT_FALSE(rig.loader().loading());
    menu->introPlayer->Skip();  // the skip button
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.engine.activeSceneName() == "Kota"; }));
    EXPECT_EQ(rig.store->GetInt("cutsceneKe1", 0), 1);

    // Back in the menu, play goes straight to the street.
    rig.engine.LoadScene("MainMenu");
    rig.Frames(1);
    menu->TombolMain("Kota");
    // The store outlives the scene change, so the key from the first run is still there and the
    // intro stays stopped.
    EXPECT_FALSE(menu->introPlayer->isPlaying());
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.engine.activeSceneName() == "Kota"; }));
}

}  // namespace
}  // namespace narik::test
