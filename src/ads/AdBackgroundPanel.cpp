#include "ads/AdBackgroundPanel.h"

#include <memory>

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"

namespace narik {

void AdBackgroundPanel::Awake() {
    if (!claim_.Claim(instance, *this)) return;
    RegisterOperation("ForeClose", [this] { ForeClose(); });
}

void AdBackgroundPanel::OnDestroy() { SingleInstance::Release(instance, *this); }

void AdBackgroundPanel::OpenPanel(float, float, float) {
    if (adInputBlockerPanel) adInputBlockerPanel->gameObject().SetActive(true);
    Log::Info("Open");
    isOpenPanel = true;
    if (spinnerLoadingScreen) {
        if (Transform* group = spinnerLoadingScreen->parent()) group->gameObject().SetActive(true);
        Spin();
    }
    // Each opening has its own forced close; closing does not call it off.
    Invoke("ForeClose", kForceCloseSeconds);
}

namespace {

// One turn a second for ever, in real time, added onto whatever else turns the sign: a second
// opening while the first still spins makes it turn twice as fast. Cancelling the sign's tweens
// stops every turn, as completion callbacks do not run then.
void TurnForever(TweenSystem& tweens, Transform& spinner) {
    auto turned = std::make_shared<float>(0.f);
    tweens
        .Value(&spinner.gameObject(), 0.f, AdBackgroundPanel::kSpinDegreesPerSecond, 1.f,
               [turned, &spinner](float angle) {
                   spinner.Rotate({0.f, 0.f, angle - *turned});
                   *turned = angle;
               })
        .SetEase(Ease::Linear)
        .SetRealTime()
        .OnComplete([&tweens, &spinner] { TurnForever(tweens, spinner); });
}

}  // namespace

void AdBackgroundPanel::Spin() {
    TweenSystem* tweens = engine().service<TweenSystem>();
    if (!tweens || !spinnerLoadingScreen) return;
    ++spins_;
    TurnForever(*tweens, *spinnerLoadingScreen);
}

void AdBackgroundPanel::ClosePanel(float, float, float) {
    Log::Info("Close");
    isOpenPanel = false;
    if (spinnerLoadingScreen) {
        if (TweenSystem* tweens = engine().service<TweenSystem>())
            tweens->Cancel(spinnerLoadingScreen->gameObject());
        if (Transform* group = spinnerLoadingScreen->parent()) group->gameObject().SetActive(false);
    }
    spins_ = 0;
    if (adInputBlockerPanel) adInputBlockerPanel->gameObject().SetActive(false);
}

void AdBackgroundPanel::BlackScreen(bool open) {
    if (blackScreenPanel) blackScreenPanel->SetActive(open);
}

void AdBackgroundPanel::ForeClose() {
    Log::Info("Force");
    if (isOpenPanel) ClosePanel(0, 0, 0);
}

}  // namespace narik
