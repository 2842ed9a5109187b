/*
 * Applies the stored graphics quality at start, then reads the setting again about every
 * checkInterval seconds and reapplies it only when it differs from the last one applied.
 */
#include "shell/GraphicsQualityApplier.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/KeyValueStore.h"
#include "shell/GraphicsQualitySetting.h"

namespace narik {

void GraphicsQualityApplier::Start() {
    const KeyValueStore* store = engine().service<KeyValueStore>();
    Apply(store ? GraphicsQualitySetting::Load(*store) : kDefaultGraphicsQuality);
}

void GraphicsQualityApplier::Update() {
    // Unscaled time keeps the check running while the game is paused.
    sinceCheck_ += time().unscaledDeltaTime;
    if (sinceCheck_ < checkInterval) return;
    sinceCheck_ = 0.f;
    const KeyValueStore* store = engine().service<KeyValueStore>();
    if (!store) return;
    const GraphicsQuality quality = GraphicsQualitySetting::Load(*store);
    if (static_cast<int>(quality) != applied_) Apply(quality);
}

void GraphicsQualityApplier::Apply(GraphicsQuality quality) {
    ApplyGraphicsProfile(ProfileOf(quality), engine().service<RenderSettings>(), Camera::main(engine()));
    applied_ = static_cast<int>(quality);
}

}  // namespace narik
