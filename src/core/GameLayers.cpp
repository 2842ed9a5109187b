#include "core/GameLayers.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace narik {

void UseGameLayers(Engine& engine) {
    auto* physics = engine.service<PhysicsWorld>();
    if (!physics) return;
    for (int layer = 0; layer < layers::kCount; ++layer)
        physics->IgnoreLayerCollision(layers::kGarisBerhenti, layer);
    physics->defaultQueryMask = layers::kSeenByRays;
}

}  // namespace narik
