/*
 * Keeps a light listed with its engine's RenderWorld for as long as it is enabled.
 */
#include "platform/render/Light.h"

#include "platform/engine/Engine.h"

namespace narik {

void Light::OnEnable() { RenderWorld::Of(engine()).lights.Add(this); }

void Light::OnDisable() {
    if (RenderWorld* w = RenderWorld::Find(engine())) w->lights.Remove(this);
}

}  // namespace narik
