/*
 * Finds the engine's RenderWorld service: Of creates a missing one, while Find returns null, which
 * suits components that are leaving.
 */
#include "platform/render/RenderWorld.h"

#include <memory>

#include "platform/engine/Engine.h"

namespace narik {

RenderWorld& RenderWorld::Of(Engine& engine) {
    if (RenderWorld* world = engine.service<RenderWorld>()) return *world;
    return engine.services().Provide(std::make_unique<RenderWorld>());
}

RenderWorld* RenderWorld::Find(Engine& engine) { return engine.service<RenderWorld>(); }

}  // namespace narik
