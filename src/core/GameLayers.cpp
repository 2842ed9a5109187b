#include "core/GameLayers.h"

#include "platform/engine/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"

namespace narik {

namespace {

void UseGameNavAreas(Engine& engine) {
    auto* nav = engine.service<NavMesh>();
    if (!nav) return;
    for (const navareas::GameArea& area : navareas::kGameAreas) nav->areaNames().Set(area.index, area.name);
}

void UseGameCollisionRules(Engine& engine) {
    auto* physics = engine.service<PhysicsWorld>();
    if (!physics) return;
    // A pair set already is left alone: setting it again would take every moving body out of the broadphase
    // and back.
    for (int layer = 0; layer < layers::kCount; ++layer)
        if (!physics->GetIgnoreLayerCollision(layers::kGarisBerhenti, layer))
            physics->IgnoreLayerCollision(layers::kGarisBerhenti, layer);
    physics->defaultQueryMask = layers::kSeenByRays;
}

}  // namespace

void UseGameLayers(Engine& engine) {
    UseGameCollisionRules(engine);
    UseGameNavAreas(engine);
}

}  // namespace narik
