#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/math/Vec.h"

namespace narik {

class Rigidbody;
namespace detail {
struct JointState;
class PhysicsScene;
}  // namespace detail

// A ball joint with limits between the Rigidbody on this object and `connectedBody`, as a limb hangs
// from the one above it: the two bodies are held together at `anchor` (this object's local space),
// the limb may swing up to `swingLimit` degrees off its rest direction and twist `twistLimit` degrees
// about it. The rest pose is the pose the two bodies have when the joint first holds them. Bodies held
// together do not collide with each other. The joint holds only while both bodies are simulated;
// it takes hold again by itself when they are.
class CharacterJoint : public Component {
  public:
    CharacterJoint();
    ~CharacterJoint() override;

    Rigidbody* connectedBody = nullptr;
    Vec3 anchor{};
    Vec3 axis{0.f, -1.f, 0.f};  // the limb's rest direction, local
    float swingLimit = 40.f;
    float twistLimit = 25.f;

    // True while the joint holds its two bodies in the physics world.
    bool holding() const;

    void OnEnable() override;
    void OnDisable() override;

    detail::JointState* internalState() const { return state_.get(); }

  private:
    friend class detail::PhysicsScene;
    std::unique_ptr<detail::JointState> state_;
};

}  // namespace narik
