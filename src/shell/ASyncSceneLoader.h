#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/SingleInstance.h"

namespace narik {

class GameObject;
class Routine;
class SceneLoadOperation;
class Slider;
class Transform;

// The one scene loader, kept across scene loads: every change of scene goes through it. It shows
// the loading screen, loads the next scene in the background, fills the bar with the true progress
// and spins the icon in real time (also while the game is paused), then hides the screen and tells
// whoever listens.
class ASyncSceneLoader : public Component {
  public:
    static inline ASyncSceneLoader* instance = nullptr;
    // Raised once for every completed load.
    static inline Event<> OnSceneFinishLoaded;

    GameObject* loadingScreenCanvas = nullptr;
    Slider* loadingSlider = nullptr;
    Transform* spinnerLoadingScreen = nullptr;
    float rotateSpeed = 360.f;  // degrees per second

    void Awake() override;
    void OnDestroy() override;

    // A second call during a load is not refused: its routine runs beside the first.
    void LoadSceneBtn(const std::string& sceneName);
    void KeluarGame();

    // The bar's value for a load progress: the platform reports at most 0.9 before it activates
    // the new scene, so 0.9 reads as a full bar.
    static float SliderValue(float progress);
    bool loading() const { return runningLoads_ > 0; }

  private:
    Routine LoadSceneRoutine(std::string sceneName);
    void ShowProgress(const SceneLoadOperation& load);
    void FinishLoad(const SceneLoadOperation& load, double startedAt);

    int nextRoutine_ = 0;
    int runningLoads_ = 0;
    SingleInstance claim_;
};

}  // namespace narik
