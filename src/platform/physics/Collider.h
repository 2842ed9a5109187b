#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace narik {

class CharacterController;
class MeshCollider;
class Rigidbody;
class PhysicsWorld;
class WheelCollider;
namespace detail {
struct ColliderState;
class PhysicsScene;
}  // namespace detail

// Base of every collider. A collider belongs to the nearest enabled Rigidbody on its object or its
// parents (several colliders on one body form a compound); without one it is static. A trigger
// reports overlaps (OnTriggerEnter/Stay/Exit) and does not push. Enabling, disabling, activating
// and destroying take effect in the world at once; leaving it sends the exit events it owes.
// Needs the PhysicsWorld service installed on the engine.
class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    // Layers this collider never collides with (on top of the world's layer matrix).
    std::uint32_t excludeLayers() const { return excludeLayers_; }
    void SetExcludeLayers(std::uint32_t mask);

    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider's shape (an empty box at the object while not in a world).
    Bounds bounds() const;
    // Closest point on the collider to `point` (the point itself when inside). Exact for boxes,
    // spheres and capsules; meshes answer with their bounds.
    virtual Vec3 ClosestPoint(Vec3 point) const;
    const std::string& tag() const;

    // The shape the world builds for this collider at the object's scale `absScale` (absolute values).
    virtual ColliderShape Shape(Vec3 absScale) const;
    // The shape's centre in its object's space.
    virtual Vec3 localCenter() const { return {}; }
    // The kinds the world treats apart from plain shapes; null for every other kind.
    virtual const CharacterController* asController() const { return nullptr; }
    virtual WheelCollider* asWheel() { return nullptr; }
    virtual const MeshCollider* asMesh() const { return nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    // Engine-internal: the physics world's bookkeeping for this collider.
    detail::ColliderState* internalState() const { return state_.get(); }

  protected:
    Collider();
    // Rebuilds the Bullet shape after a size change.
    void ShapeChanged();

  private:
    friend class detail::PhysicsScene;
    friend class Rigidbody;
    bool isTrigger_ = false;
    std::uint32_t excludeLayers_ = 0;
    std::unique_ptr<detail::ColliderState> state_;
};

}  // namespace narik
