/*
 * Runs each scene change as a coroutine. LoadSceneBtn raises the loading screen and starts the
 * routine, which looks at the load operation once a frame and moves the bar and spinner until it
 * is done. FinishLoad then hides the screen, logs the outcome and raises the static event.
 * runningLoads_ counts the routines still waiting on a load.
 */
#include "shell/ASyncSceneLoader.h"

#include <algorithm>
#include <chrono>

#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneLoad.h"
#include "platform/ui/Slider.h"

namespace narik {

namespace {

// A steady clock never runs backwards, so the difference of two readings stays a true duration
// even if the system time is changed.
double RealSecondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void ASyncSceneLoader::Awake() { claim_.Claim(instance, *this); }

void ASyncSceneLoader::OnDestroy() { SingleInstance::Release(instance, *this); }

// A progress of 0.45 gives 0.45 / 0.9 = 0.5; the clamp holds anything above 0.9 at 1.
float ASyncSceneLoader::SliderValue(float progress) {
    return std::clamp(progress / SceneLoadOperation::kPreparedProgress, 0.f, 1.f);
}

void ASyncSceneLoader::LoadSceneBtn(const std::string& sceneName) {
    if (claim_.duplicate()) return;
    if (loadingScreenCanvas) loadingScreenCanvas->SetActive(true);
    // The counter gives each routine its own name, LoadSceneAsync0, then LoadSceneAsync1, so
    // overlapping loads do not share one.
    StartRoutine("LoadSceneAsync" + std::to_string(nextRoutine_++), LoadSceneRoutine(sceneName));
}

void ASyncSceneLoader::KeluarGame() { engine().Quit(); }

// The name is taken by value because the coroutine can outlive the caller's string.
Routine ASyncSceneLoader::LoadSceneRoutine(std::string sceneName) {
    double startedAt = RealSecondsNow();
    std::shared_ptr<const SceneLoadOperation> load = engine().LoadSceneAsync(sceneName);
    if (!load) {
        // An unknown scene (already logged): nothing will come, so the screen must not stay.
        if (loadingScreenCanvas && runningLoads_ == 0) loadingScreenCanvas->SetActive(false);
        co_return;
    }
    ++runningLoads_;
    while (!load->isDone()) {
        ShowProgress(*load);
        co_await NextFrame();
    }
    --runningLoads_;
    FinishLoad(*load, startedAt);
}

void ASyncSceneLoader::ShowProgress(const SceneLoadOperation& load) {
    if (spinnerLoadingScreen)
        spinnerLoadingScreen->Rotate({0.f, 0.f, rotateSpeed * time().unscaledDeltaTime});
    if (loadingSlider) loadingSlider->SetValue(SliderValue(load.progress()));
}

void ASyncSceneLoader::FinishLoad(const SceneLoadOperation& load, double startedAt) {
    if (loadingScreenCanvas) loadingScreenCanvas->SetActive(false);
    if (load.failed()) {
        Log::Warning("Scene \"" + load.sceneName() + "\" did not load; staying in \"" +
                     engine().activeSceneName() + "\"");
    } else {
        Log::Info("Scene \"" + load.sceneName() + "\" ready after " +
                  format::Fixed(RealSecondsNow() - startedAt, 2) + " s (background " +
                  format::Fixed(load.preparationSeconds(), 2) + " s, building " +
                  format::Fixed(load.activationSeconds(), 2) + " s)");
    }
    // A failed load raises the event too, so listeners cannot take it as proof of a new scene.
    if (OnSceneFinishLoaded.Count() > 0) OnSceneFinishLoaded.Invoke();
}

}  // namespace narik
