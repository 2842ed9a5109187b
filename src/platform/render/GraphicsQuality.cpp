/*
 * Turns a quality level into a fixed set of drawing distances and shadow options, and copies such
 * a set into the render settings and camera. Nothing is kept here, so a changed level takes effect
 * only once its profile is applied.
 */
#include "platform/render/GraphicsQuality.h"

#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"

namespace narik {

GraphicsProfile ProfileOf(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::Low:
            return {220.f, 80.f, false, 0.f, 1024, 45.f};
        case GraphicsQuality::High:
            return {450.f, 140.f, true, 70.f, 2048, 100.f};
        case GraphicsQuality::Medium:
            break;
    }
    // Medium leaves the switch to get here, as does a value outside the enum, so the function
    // returns a filled profile either way.
    return {320.f, 110.f, true, 50.f, 1024, 70.f};
}

GraphicsQuality GraphicsQualityFromStored(int stored) {
    switch (stored) {
        case 0:
            return GraphicsQuality::Low;
        case 1:
            return GraphicsQuality::Medium;
        case 2:
            return GraphicsQuality::High;
        default:
            return kDefaultGraphicsQuality;
    }
}

void ApplyGraphicsProfile(const GraphicsProfile& profile, RenderSettings* settings, Camera* mainCamera) {
    if (settings) {
        settings->fogStartDistance = profile.fogStart;
        // The same distance as the far plane below, so geometry is cut off only where the haze has
        // closed.
        settings->fogEndDistance = profile.viewDistance;
        settings->shadows = profile.shadows;
        settings->shadowDistance = profile.shadowDistance;
        settings->shadowMapSize = profile.shadowMapSize;
        settings->detailDistance = profile.detailDistance;
    }
    if (mainCamera) mainCamera->farClipPlane = profile.viewDistance;
}

}  // namespace narik
