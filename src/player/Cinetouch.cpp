/*
 * Applies each frame's drag from the touch field to the camera's two axes, scaled by the saved
 * sensitivity.
 */
#include "player/Cinetouch.h"

#include "core/StoreKeys.h"
#include "platform/engine/Engine.h"
#include "platform/render/FreeLookCamera.h"
#include "platform/store/KeyValueStore.h"
#include "player/TouchField.h"

namespace narik {

void Cinetouch::Awake() {
    if (const KeyValueStore* store = engine().service<KeyValueStore>())
        sensitivity = store->GetFloat(keys::kSensiCamSetting, keys::kDefaultSensiCamSetting);
}

void Cinetouch::LateUpdate() {
    if (!cineCam || !touchField) return;
    const Vec2 drag = touchField->touchDist;
    touchDistMagnitude_ = drag.Length();
    if (touchDistMagnitude_ > movementThreshold) {
        const float dt = time().deltaTime;
        // At sensitivity 0.1 and a 0.02 s frame, 10 pixels add 4 here but change the vertical axis
        // by only 0.02.
        cineCam->xAxis.value += drag.x * kHorizontalFactor * sensitivity * dt;
        cineCam->yAxis.value -= drag.y * sensitivity * dt;
    }
    // Updated even without a drag, so recentering resumes on release.
    cineCam->recenterToTargetHeading.enabled = recenterCameraLook && !touchField->pressed;
}

}  // namespace narik
