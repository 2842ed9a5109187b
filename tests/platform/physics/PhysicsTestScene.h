/*
 * Provides the shared setup for the physics tests: an engine with a physics world, helpers that
 * place boxes in it, and a component that logs physics callbacks. A test derives from or creates
 * PhysicsTestScene, adds objects, attaches EventLog where events matter, and calls Run to advance
 * time. Callbacks fill the log during those frames, and the test reads it afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace narik::test {

// An engine with the physics world installed, stepped one physics step per frame.
struct PhysicsTestScene {
    Engine engine;
    // Must stay declared after engine: members are initialised in declaration order, and Install
    // needs a constructed engine.
    PhysicsWorld& physics = PhysicsWorld::Install(engine);

    void Run(float seconds) {
        // Adding 0.5 before truncating rounds to the nearest step, so a quotient of 74.9999 gives
        // 75 frames, not 74. Less than half a step runs no frame.
        int frames = static_cast<int>(seconds / Time::kFixedDeltaTime + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Frame(Time::kFixedDeltaTime);
    }
    // A static box whose top face is at `top`, centred on (x, z).
    GameObject& Ground(float top = 0.f, Vec3 size = {300, 1, 300}, Vec3 at = {}) {
        GameObject& g = engine.CreateObject("ground");
        // Half the height is taken off so that `top` is the surface: the defaults put the centre
        // at y = -0.5. The y of `at` is ignored.
        g.transform().SetPosition({at.x, top - size.y * 0.5f, at.z});
        g.AddComponent<BoxCollider>(size);
        return g;
    }
    // Here `position` is the box's centre, unlike in Ground. With the default mass of 0 no
    // Rigidbody is added and the box stays static.
    GameObject& Box(std::string name, Vec3 position, Vec3 size, float mass = 0.f) {
        GameObject& o = engine.CreateObject(std::move(name));
        o.transform().SetPosition(position);
        o.AddComponent<BoxCollider>(size);
        if (mass > 0) o.AddComponent<Rigidbody>(mass);
        return o;
    }
};

// Records the physics events its object receives, in order.
class EventLog : public Component {
  public:
    std::vector<std::string> events;
    // Filled on enter only, so its entries line up with the CollisionEnter strings in events;
    // exits leave just a string.
    std::vector<Collision> collisions;
    std::vector<ControllerColliderHit> controllerHits;
    void OnTriggerEnter(Collider& other) override {
        events.push_back("TriggerEnter:" + other.gameObject().name);
    }
    void OnTriggerStay(Collider& other) override {
        events.push_back("TriggerStay:" + other.gameObject().name);
    }
    void OnTriggerExit(Collider& other) override {
        events.push_back("TriggerExit:" + other.gameObject().name);
    }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("CollisionEnter:" + c.gameObject->name);
        collisions.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override {
        events.push_back("CollisionExit:" + c.gameObject->name);
    }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { controllerHits.push_back(hit); }
    // Matches the whole string, so the caller must give both event and object name, as in
    // "CollisionExit:ground".
    int Count(const std::string& e) const {
        int n = 0;
        for (auto& x : events) n += x == e;
        return n;
    }
};

}  // namespace narik::test
