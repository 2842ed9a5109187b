/*
 * Puts a thin public face on the PhysicsScene held in scene_: nearly every method forwards to it,
 * and the scene does the simulation and the searching. Install hands the world to the engine's
 * services and hooks three frame stages, which restore stepped poses, step the simulation and then
 * show blended poses. Query methods first settle two defaults, the layer mask and whether triggers
 * count, then pass plain values to scene_->queries(). The small accessors at the end turn a hit or
 * a collision into the objects behind it.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"

namespace narik {

// The handlers capture the engine by reference, so it must outlive them.
PhysicsWorld& PhysicsWorld::Install(Engine& engine) {
    PhysicsWorld& world = engine.services().Provide(std::make_unique<PhysicsWorld>(engine));
    // Looked up every step, so a world replaced or removed later is never called through a stale pointer.
    engine.AddStageHandler(FrameStage::PhysicsStep, [&engine] {
        if (auto* w = engine.service<PhysicsWorld>()) w->Step(engine.time().fixedDeltaTime);
    });
    // Interpolated bodies are drawn between their steps, and stepped from where physics left them.
    engine.AddStageHandler(FrameStage::Input, [&engine] {
        if (auto* w = engine.service<PhysicsWorld>()) w->scene_->RestoreSteppedPoses();
    });
    // Runs after the physics stage, so blending starts from the newest stepped pose. The Input
    // handler undoes it before the next steps, otherwise a drawn pose would be simulated as if it
    // were real.
    engine.AddStageHandler(FrameStage::AfterPhysics, [&engine] {
        if (auto* w = engine.service<PhysicsWorld>())
            w->scene_->ShowBlendedPoses(engine.time().fixedStepFraction);
    });
    return world;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : scene_(std::make_unique<detail::PhysicsScene>(engine)) {}
// Defined here because the header only forward-declares PhysicsScene, and unique_ptr needs the
// complete type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return scene_->gravity(); }
void PhysicsWorld::SetGravity(Vec3 g) { scene_->SetGravity(g); }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    scene_->IgnoreLayerCollision(layerA, layerB, ignore);
}
bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return scene_->IgnoresLayers(layerA, layerB);
}

// Collide wins whatever the global setting is, and Ignore matches neither test, so it gives false
// even when global is true.
static bool HitsTriggers(QueryTriggerInteraction q, bool global) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

void PhysicsWorld::SyncColliders() { scene_->SyncStructure(); }

// Only an absent mask falls back to defaultQueryMask. An explicit mask of 0 is passed on as 0.
bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           std::optional<std::uint32_t> layerMask, QueryTriggerInteraction triggers) {
    return scene_->queries().Raycast(origin, direction, maxDistance, layerMask.value_or(defaultQueryMask),
                                     HitsTriggers(triggers, queriesHitTriggers), &hit);
}

// The null hit pointer asks for a yes or no answer only.
bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                           std::optional<std::uint32_t> layerMask, QueryTriggerInteraction triggers) {
    return scene_->queries().Raycast(origin, direction, maxDistance, layerMask.value_or(defaultQueryMask),
                                     HitsTriggers(triggers, queriesHitTriggers), nullptr);
}

int PhysicsWorld::RaycastFirst(Vec3 origin, std::span<const Vec3> directions, RaycastHit& hit,
                               float maxDistance, std::optional<std::uint32_t> layerMask,
                               QueryTriggerInteraction triggers) {
    return scene_->queries().RaycastFirst(origin, directions, maxDistance,
                                          layerMask.value_or(defaultQueryMask),
                                          HitsTriggers(triggers, queriesHitTriggers), hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::optional<std::uint32_t> layerMask,
                                                 QueryTriggerInteraction triggers) {
    return scene_->queries().RaycastAll(origin, direction, maxDistance, layerMask.value_or(defaultQueryMask),
                                        HitsTriggers(triggers, queriesHitTriggers));
}

// The mask is a plain integer here, so changing defaultQueryMask affects ray casts but not
// overlaps.
std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    return scene_->queries().OverlapSphere(center, radius, layerMask,
                                           HitsTriggers(triggers, queriesHitTriggers));
}

void PhysicsWorld::Step(float dt) { scene_->Step(dt); }
void PhysicsWorld::SetInterpolation(bool on) { scene_->SetInterpolation(on); }
bool PhysicsWorld::interpolation() const { return scene_->interpolation(); }
int PhysicsWorld::objectCount() const { return scene_->objectCount(); }
// Syncs first so that bodies waiting to be built or rebuilt are already reflected in the number
// returned.
std::uint64_t PhysicsWorld::bodyGeneration() const {
    scene_->SyncStructure();
    return scene_->bodyGeneration();
}

Transform* Collision::transform() const { return gameObject ? &gameObject->transform() : nullptr; }

// Null both for an empty hit and for a collider without an attached body.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
// Prefers the body's transform to the collider's. For a collider on a child of a Rigidbody object,
// gameObject() gives the child while transform() gives the body's, so the two may belong to
// different objects.
Transform* RaycastHit::transform() const {
    if (Rigidbody* rb = rigidbody()) return &rb->transform();
    return collider ? &collider->transform() : nullptr;
}

}  // namespace narik
