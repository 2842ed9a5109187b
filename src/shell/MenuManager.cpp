/*
 * Runs the main menu from the opening pop-up to the loading of a scene. TombolMain either loads at
 * once or plays the intro and leaves the load to a one-time subscription on the cutscene's faded
 * event. fadedToken_ is non-zero just while that subscription stands.
 */
#include "shell/MenuManager.h"

#include "platform/engine/Engine.h"
#include "platform/ui/RawImage.h"
#include "shell/ASyncSceneLoader.h"
#include "shell/CutsceneFinished.h"
#include "shell/CutscenePlayer.h"
#include "shell/PanelMotion.h"

namespace narik {

void MenuManager::Start() {
    if (popUpAksesAwal) panel_motion::Show(*popUpAksesAwal);
}

// The faded handler captures this, so it must not outlast the enabled menu; zeroing the token lets
// a later press subscribe again.
void MenuManager::OnDisable() {
    if (introCutscene && fadedToken_ != 0) introCutscene->faded.Unsubscribe(fadedToken_);
    fadedToken_ = 0;
}

void MenuManager::TutupPopUp() {
    if (popUpAksesAwal) panel_motion::Hide(*popUpAksesAwal);
}

void MenuManager::TombolMain(const std::string& sceneName) {
    if (!introCutscene || !introPlayer || !introCutscene->rawImage || introCutscene->watched()) {
        LoadScene(sceneName);
        return;
    }
    if (introPlayer->isPlaying() || fadedToken_ != 0) return;  // a second tap while it plays
    RawImage& screen = *introCutscene->rawImage;
    screen.color.a = 1.f;
    screen.gameObject().SetActive(true);
    fadedToken_ = introCutscene->faded.Subscribe([this, sceneName] {
        introCutscene->faded.Unsubscribe(fadedToken_);
        fadedToken_ = 0;
        LoadScene(sceneName);
    });
    introPlayer->Play();
}

void MenuManager::LoadScene(const std::string& sceneName) {
    if (ASyncSceneLoader::instance) ASyncSceneLoader::instance->LoadSceneBtn(sceneName);
}

}  // namespace narik
