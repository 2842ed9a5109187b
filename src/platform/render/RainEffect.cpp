/*
 * Moves wetness_ toward the clamped intensity at 1 / wettingTime a second, and joins or leaves the
 * render world's rain list.
 */
#include "platform/render/RainEffect.h"

#include "platform/engine/Engine.h"

namespace narik {

void RainEffect::Update() {
    float step = wettingTime > 0.f ? time().deltaTime / wettingTime : 1.f;
    wetness_ = math::MoveTowards(wetness_, clampedIntensity(), step);
}

void RainEffect::OnEnable() { RenderWorld::Of(engine()).rains.Add(this); }

void RainEffect::OnDisable() {
    // Find, not Of: leaving must not create a world.
    if (RenderWorld* w = RenderWorld::Find(engine())) w->rains.Remove(this);
    wetness_ = 0.f;
}

}  // namespace narik
