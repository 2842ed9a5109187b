#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/math/Vec.h"
#include "platform/physics/PhysicsTypes.h"

namespace narik {

class Engine;
class Collider;
class PhysicsWorld;
class Rigidbody;
class Transform;

// World boxes around the street's cars, so a pedestrian can tell in a few comparisons that none of
// its car rays could meet a car and leave them uncast. Only a box that a ray crosses is worth
// casting at; the rays themselves still decide what is seen first.
//
// What counts as a car: every collider the game tags "Mobil", directly or through its body, sits in
// the hierarchy of a Rigidbody on an object tagged "Mobil". The car templates (BuildCar, for the parked
// cars and for traffic) are the only objects that carry the tag, each a tagged root with its body,
// a box and its wheels below it. A tagged collider outside such a hierarchy would go unseen here.
//
// The cars are looked up again whenever a body joined or left the physics world since (a car made,
// switched on or off, destroyed), and on every question asked between frames. A car whose transform
// moved since its box was taken (driven by the physics step, or teleported) has the box taken again.
class CarBoxes {
  public:
    // Provided through the engine's services on first use.
    static CarBoxes& Of(Engine& engine);
    explicit CarBoxes(Engine& engine) : engine_(engine) {}

    // Slack around each box: ray hits are exact to far less than this.
    static constexpr float kSlack = 0.05f;

    // False when no car's box comes within `radius` of `centre`: no ray from there that is no longer
    // than `radius` can touch a car.
    bool AnyWithin(PhysicsWorld& physics, Vec3 centre, float radius);
    // False when the segment from `origin` along `direction` (any length but zero) for `length`
    // misses every car's box.
    bool AnyCrossedBy(PhysicsWorld& physics, Vec3 origin, Vec3 direction, float length);

    std::size_t carCount() const { return cars_.size(); }

  private:
    struct Car {
        Ref<Rigidbody> body;
        Rigidbody* bodyPointer = nullptr;
        const Transform* transform = nullptr;  // the body's; alive as long as the body
        std::vector<Ref<Collider>> colliders;
        unsigned version = 0;  // of the body's transform when the box was taken
        Bounds box;            // with the slack
        bool hasBox = false;
    };

    void Refresh(PhysicsWorld& physics);
    void Rebuild();
    static void TakeBox(Car& car);

    Engine& engine_;
    std::vector<Car> cars_;
    std::vector<Car> previous_;  // the last frame's cars while they are looked up again
    std::uint64_t generation_ = ~std::uint64_t{0};
    std::int64_t checkedFrame_ = -1;  // the frame in which every car's Ref was last seen alive
};

}  // namespace narik
