#include "traffic/CarBoxes.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace narik {

namespace {

constexpr const char* kCarTag = "Mobil";

float SqrDistanceToBox(Vec3 p, const Bounds& box) {
    const Vec3 lo = box.min(), hi = box.max();
    const float dx = std::max({lo.x - p.x, 0.f, p.x - hi.x});
    const float dy = std::max({lo.y - p.y, 0.f, p.y - hi.y});
    const float dz = std::max({lo.z - p.z, 0.f, p.z - hi.z});
    return dx * dx + dy * dy + dz * dz;
}

// Whether the segment origin + direction * t, t in [0, 1], touches the box (slab test).
bool SegmentTouchesBox(Vec3 origin, Vec3 direction, const Bounds& box) {
    const Vec3 lo = box.min(), hi = box.max();
    float enter = 0.f, leave = 1.f;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis], d = direction[axis];
        if (d == 0.f) {
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace

CarBoxes& CarBoxes::Of(Engine& engine) {
    if (CarBoxes* boxes = engine.service<CarBoxes>()) return *boxes;
    return engine.services().Provide(std::make_unique<CarBoxes>(engine));
}

void CarBoxes::Refresh(PhysicsWorld& physics) {
    const std::uint64_t generation = physics.bodyGeneration();
    // The cars are looked up again only when a body joined or left the world, or between frames.
    // Each body that goes (destroyed, switched off) leaves the world first, so a car found before
    // is still alive while the generation stands; its Ref says so besides.
    // Objects destroyed in a frame go only at its end, outside the frame: the Refs checked once in a
    // frame stand for the rest of it (fifty pedestrians ask every frame).
    const std::int64_t frame = engine_.time().frameCount;
    const bool sameCars = generation == generation_ && engine_.inFrame() &&
                          (frame == checkedFrame_ || std::all_of(cars_.begin(), cars_.end(),
                                                                 [](const Car& c) { return c.body.get(); }));
    if (!sameCars) {
        generation_ = generation;
        checkedFrame_ = -1;
        Rebuild();
        return;
    }
    checkedFrame_ = frame;
    for (Car& car : cars_)
        if (car.transform->version() != car.version) TakeBox(car);
}

void CarBoxes::Rebuild() {
    std::swap(previous_, cars_);
    cars_.clear();
    // Disabled bodies too: a car whose body is switched off still has its tagged box in the world.
    for (Rigidbody* body : engine_.FindObjectsOfType<Rigidbody>(/*includeInactive=*/true)) {
        if (!body->gameObject().activeInHierarchy() || !body->gameObject().CompareTag(kCarTag)) continue;
        // The same body as before, not another one made where a destroyed one was.
        auto known = std::find_if(previous_.begin(), previous_.end(), [body](const Car& c) {
            return c.bodyPointer == body && c.body.get() == body;
        });
        Car car;
        if (known != previous_.end()) {
            car = std::move(*known);
        } else {
            car.body = body->RefAs<Rigidbody>();
            car.bodyPointer = body;
            car.transform = &body->transform();
            for (Collider* c : body->gameObject().GetComponentsInChildren<Collider>(/*includeInactive=*/true))
                car.colliders.push_back(c->RefAs<Collider>());
        }
        TakeBox(car);
        cars_.push_back(std::move(car));
    }
    previous_.clear();
}

void CarBoxes::TakeBox(Car& car) {
    car.version = car.transform->version();
    car.hasBox = false;
    Vec3 lo{}, hi{};
    for (const Ref<Collider>& ref : car.colliders) {
        const Collider* c = ref.get();
        if (!c) continue;
        const Bounds b = c->bounds();
        if (!car.hasBox) {
            lo = b.min();
            hi = b.max();
            car.hasBox = true;
            continue;
        }
        const Vec3 bl = b.min(), bh = b.max();
        lo = {std::min(lo.x, bl.x), std::min(lo.y, bl.y), std::min(lo.z, bl.z)};
        hi = {std::max(hi.x, bh.x), std::max(hi.y, bh.y), std::max(hi.z, bh.z)};
    }
    const Vec3 slack{kSlack, kSlack, kSlack};
    car.box = {(lo + hi) * 0.5f, (hi - lo) * 0.5f + slack};
}

bool CarBoxes::AnyWithin(PhysicsWorld& physics, Vec3 centre, float radius) {
    Refresh(physics);
    // A position gone bad proves nothing: let the rays answer.
    if (!std::isfinite(centre.x + centre.y + centre.z)) return !cars_.empty();
    const float reach = std::max(0.f, radius);
    for (const Car& car : cars_)
        if (car.hasBox && SqrDistanceToBox(centre, car.box) <= reach * reach) return true;
    return false;
}

bool CarBoxes::AnyCrossedBy(PhysicsWorld& physics, Vec3 origin, Vec3 direction, float length) {
    Refresh(physics);
    const Vec3 segment = direction.Normalized() * std::max(0.f, length);
    for (const Car& car : cars_)
        if (car.hasBox && SegmentTouchesBox(origin, segment, car.box)) return true;
    return false;
}

}  // namespace narik
