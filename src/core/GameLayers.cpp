#include "core/GameLayers.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace narik {

void UseGameLayers(Engine& engine) {
    auto* physics = engine.service<PhysicsWorld>();
    if (!physics) return;
    // A pair set already is left alone: setting it again would take every moving body out of the broadphase
    // and back.
    for (int layer = 0; layer < layers::kCount; ++layer)
        if (!physics->GetIgnoreLayerCollision(layers::kGarisBerhenti, layer))
            physics->IgnoreLayerCollision(layers::kGarisBerhenti, layer);
    physics->defaultQueryMask = layers::kSeenByRays;
}

}  // namespace narik
