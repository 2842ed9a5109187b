#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/math/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/templates/CarTemplates.h"
#include "traffic/CarBoxes.h"

namespace narik {
namespace {

bool IsCarHit(const RaycastHit& hit) {
    if (hit.collider->gameObject().CompareTag("Mobil")) return true;
    const Rigidbody* body = hit.collider->attachedRigidbody();
    return body && body->gameObject().CompareTag("Mobil");
}

Vec3 Direction(Random& r) {
    for (;;) {
        const Vec3 v = r.InsideUnitSphere();
        if (v.SqrLength() > 0.01f) return v.Normalized();
    }
}

// The street's real cars, parked at odd angles among buildings, probed by short rays from all over.
class CarBoxesStreet : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject& ground = engine.CreateObject("Jalan");
        ground.transform().SetPosition({0, -0.25f, 0});
        ground.AddComponent<BoxCollider>(Vec3{60.f, 0.5f, 60.f});
        GameObject& shop = engine.CreateObject("Toko");
        shop.transform().SetPosition({4.f, 1.5f, 0.f});
        shop.AddComponent<BoxCollider>(Vec3{2.f, 3.f, 6.f});
        const float yaws[] = {0.f, 37.f, 90.f, 211.f};
        for (std::size_t i = 0; i < kCarKinds.size(); ++i) {
            GameObject& car = BuildCar(engine, kCarKinds[i], Color::White());
            car.transform().SetPositionAndRotation({-6.f + 4.5f * static_cast<float>(i), 0.f, 3.f * (i % 2)},
                                                   Quat::Euler(0, yaws[i], 0));
            car.GetComponent<Rigidbody>()->SetIsKinematic(true);
            cars.push_back(&car);
        }
        engine.Frame(1.f / 60);  // the bodies take their poses in a step
    }

    struct Probe {
        Vec3 origin, direction;
        float length;
    };
    // From anywhere within a few metres of some car.
    Probe RandomProbe() {
        Random& r = engine.random();
        const Vec3 near =
            cars[static_cast<std::size_t>(r.Range(0, static_cast<int>(cars.size())))]->transform().position();
        return {near + Vec3{r.Range(-4.f, 4.f), r.Range(0.f, 2.5f), r.Range(-4.f, 4.f)}, Direction(r),
                r.Range(0.3f, 3.f)};
    }
    bool MeetsCar(const Probe& p) {
        for (const RaycastHit& hit : physics.RaycastAll(p.origin, p.direction, p.length))
            if (IsCarHit(hit)) return true;
        return false;
    }

    Engine engine{11};
    PhysicsWorld& physics = PhysicsWorld::Install(engine);
    CarBoxes& boxes = CarBoxes::Of(engine);
    std::vector<GameObject*> cars;
};

TEST_F(CarBoxesStreet, every_ray_that_meets_a_car_crosses_a_car_box) {
    int meetings = 0, crossedWithoutMeeting = 0, clear = 0;
    for (int i = 0; i < 6000; ++i) {
        const Probe p = RandomProbe();
        const bool crossed = boxes.AnyCrossedBy(physics, p.origin, p.direction, p.length);
        const bool near = boxes.AnyWithin(physics, p.origin, p.length);
        if (MeetsCar(p)) {
            ++meetings;
            ASSERT_TRUE(crossed) << "ray " << i << " meets a car outside every box";
            ASSERT_TRUE(near) << "ray " << i << " meets a car farther than its length";
        } else if (crossed) {
            ++crossedWithoutMeeting;
        } else {
            ++clear;
        }
    }
    EXPECT_GT(meetings, 400) << "the probes must actually reach the cars";
    // The boxes are tight enough to spare most of the rays that miss.
    EXPECT_GT(clear, 2 * crossedWithoutMeeting) << meetings << " " << crossedWithoutMeeting << " " << clear;
}

// Runs a piece of the test inside a frame, where game code asks.
class DuringFrame : public Component {
  public:
    std::function<void()> body;
    void Update() override {
        if (body) std::exchange(body, {})();
    }
};

TEST_F(CarBoxesStreet, a_car_teleported_or_made_within_the_frame_is_looked_for_where_it_is_now) {
    const Vec3 probe{20.f, 1.f, -20.f}, other{-20.f, 1.f, -20.f};
    GameObject* arriving = nullptr;
    auto& during = engine.CreateObject("Test").AddComponent<DuringFrame>();
    during.body = [&] {
        EXPECT_FALSE(boxes.AnyWithin(physics, probe, 2.f));
        EXPECT_FALSE(boxes.AnyWithin(physics, other, 2.f));
        // Between two questions of one frame: a parked car is put right by the probe...
        cars[0]->GetComponent<Rigidbody>()->SetPosition(probe + Vec3{1.5f, -1.f, 0.f});
        EXPECT_TRUE(boxes.AnyWithin(physics, probe, 2.f));
        EXPECT_TRUE(MeetsCar({probe, Vec3::Right(), 2.f}));
        EXPECT_TRUE(boxes.AnyCrossedBy(physics, probe, Vec3::Right(), 2.f));
        EXPECT_FALSE(boxes.AnyCrossedBy(physics, probe, Vec3::Left(), 2.f));
        // ... and a new car arrives by another one.
        arriving = &BuildCar(engine, CarKind::Angkot, Color::White());
        arriving->transform().SetPosition(other + Vec3{0.f, -1.f, 2.5f});
        EXPECT_TRUE(MeetsCar({other, Vec3::Forward(), 2.f}));
        EXPECT_TRUE(boxes.AnyCrossedBy(physics, other, Vec3::Forward(), 2.f));
    };
    engine.Frame(1.f / 60);
    ASSERT_NE(arriving, nullptr);
    // Switched off, a car is no longer there to be met, nor looked for.
    during.body = [&] {
        arriving->SetActive(false);
        EXPECT_FALSE(MeetsCar({other, Vec3::Forward(), 2.f}));
    };
    engine.Frame(1.f / 60);
    during.body = [&] { EXPECT_FALSE(boxes.AnyWithin(physics, other, 2.f)); };
    engine.Frame(1.f / 60);
    // Destroyed at the end of a frame, it is not looked at afterwards, between frames or in the next.
    engine.Destroy(*arriving);
    during.body = [&] { EXPECT_TRUE(boxes.AnyWithin(physics, probe, 2.f)); };
    engine.Frame(1.f / 60);
    EXPECT_EQ(boxes.carCount(), cars.size());
}

TEST_F(CarBoxesStreet, only_bodies_tagged_as_cars_count) {
    const Vec3 probe{20.f, 1.f, 20.f};
    GameObject& crate = engine.CreateObject("Peti");
    crate.transform().SetPosition(probe + Vec3{0.f, 0.f, 1.f});
    crate.AddComponent<BoxCollider>(Vec3{1.f, 1.f, 1.f});
    crate.AddComponent<Rigidbody>(20.f).SetIsKinematic(true);
    engine.Frame(1.f / 60);
    EXPECT_FALSE(boxes.AnyWithin(physics, probe, 2.f));
    crate.tag = "Mobil";
    engine.Frame(1.f / 60);
    EXPECT_TRUE(boxes.AnyCrossedBy(physics, probe, Vec3::Forward(), 2.f));
    EXPECT_EQ(boxes.carCount(), cars.size() + 1);
}

}  // namespace
}  // namespace narik
