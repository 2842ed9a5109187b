#include "shell/DisplayFps.h"

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/DisplaySettings.h"
#include "platform/ui/Text.h"

namespace narik {

namespace {

constexpr float kSmoothing = 0.1f;
constexpr int kUncappedFrameRate = 240;
// The float average creeps up on a steady frame time and stops a few units in the last place short of
// it, which would show one frame more than the true rate for ever (61 at a steady 60): the rate is
// rounded up only past this much.
constexpr float kRateTolerance = 0.001f;

}  // namespace

void DisplayFps::Start() {
    if (DisplaySettings* display = engine().service<DisplaySettings>()) {
        display->vSyncCount = 0;
        display->targetFrameRate = kUncappedFrameRate;
    }
}

void DisplayFps::Update() {
    deltaTime += (time().unscaledDeltaTime - deltaTime) * kSmoothing;
    // A run of zero-length frames (a stalled clock) has no rate to show.
    if (deltaTime <= 0.f) return;
    fps = 1.f / deltaTime;
    if (fpsText)
        fpsText->text = std::to_string(static_cast<long long>(std::ceil(fps - kRateTolerance))) + " FPS";
}

}  // namespace narik
