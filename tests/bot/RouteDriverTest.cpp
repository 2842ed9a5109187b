#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "bot/RouteDriver.h"
#include "bot/StreetMap.h"
#include "bot/TrafficLightView.h"
#include "core/GameLayers.h"
#include "motorcycle/NaikMotor.h"
#include "motorcycle/RideTestRig.h"
#include "platform/app/CommandLine.h"
#include "platform/app/PlatformServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "scenes/GameScenes.h"
#include "scenes/kota/KotaScene.h"
#include "traffic/LaluLintasManager.h"
#include "traffic/LampuLaluLintas.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;

// The street with its navigation mesh and the player on the motorcycle, ridden by the driver
// through the axes as the autopilot rides it. The mesh cache is shared with the scene tests.
struct KotaRide {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(1);
    KotaRefs refs;
    Input* input = nullptr;
    NavMesh* nav = nullptr;
    RouteDriver driver;

    KotaRide() {
        AppOptions options;
        options.headless = true;
        options.dataDir = (std::filesystem::temp_directory_path() / "narik-scene-tests").string();
        InstallPlatformServices(*engine, options);
        InstallNullRenderer(*engine);
        RegisterGameScenes(*engine);
        refs = BuildKota(*engine);
        BuildKotaNavMesh(*engine, CollectKotaNavGeometry(*engine));
        input = engine->service<Input>();
        nav = engine->service<NavMesh>();
        Run(0.3f);
        // Beside the seat, then on: the get-on button's own handler.
        refs.player.root->transform().SetPosition(motor().TransformPoint({0.9f, 0.f, -0.3f}));
        Run(0.3f);
        refs.player.naikMotor->NaikButton();
        Run(0.5f);
    }
    Transform& motor() { return refs.motor.root->transform(); }
    float speed() const { return refs.motor.body->velocity().Length(); }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) engine->Frame(kFrame);
    }
    // Rides the route until the driver is at its end and stopped, or the time is up.
    bool Ride(float limit, const std::function<void()>& eachFrame = {}) {
        for (float t = 0; t < limit; t += kFrame) {
            const DriveCommand c =
                driver.Step(motor(), refs.motor.body->velocity(), kFrame, engine->service<PhysicsWorld>());
            input->InjectAxis("Horizontal", c.steer);
            input->InjectAxis("Vertical", c.throttle);
            engine->Frame(kFrame);
            if (eachFrame) eachFrame();
            if (driver.atEnd() && speed() < 0.5f) return true;
        }
        return false;
    }
    // A road point near `around`.
    Vec3 RoadNear(Vec3 around) const {
        NavMeshHit hit;
        EXPECT_TRUE(nav->SamplePosition(around, 30.f, 1 << nav->GetAreaFromName("Jalanan"), hit));
        return hit.position;
    }
};

TEST(BotRouteDriver, bends_are_taken_slower_the_sharper_they_are) {
    RouteDriver driver;
    const auto& s = driver.settings();
    EXPECT_FLOAT_EQ(driver.CornerSpeed(0.f), s.cruiseSpeed);
    EXPECT_FLOAT_EQ(driver.CornerSpeed(90.f), s.sharpCornerSpeed);
    EXPECT_FLOAT_EQ(driver.CornerSpeed(170.f), s.sharpCornerSpeed);
    EXPECT_GT(driver.CornerSpeed(30.f), driver.CornerSpeed(60.f));
    // Braking room: from 0 m only the end speed; 24 m at 3 m/s² allow 12 m/s down to a stop.
    EXPECT_FLOAT_EQ(driver.SpeedToStopWithin(0.f, 4.f), 4.f);
    EXPECT_NEAR(driver.SpeedToStopWithin(24.f, 0.f), 12.f, 1e-4f);
}

TEST(BotRouteDriver, rides_a_mesh_route_between_two_road_points_and_stops_at_its_end) {
    KotaRide ride;
    ASSERT_TRUE(ride.refs.player.naikMotor->d_IsNaikMotor) << "the player is on the motorcycle";
    ASSERT_NE(ride.nav, nullptr);
    const Vec3 from = ride.RoadNear(ride.motor().position());
    const Vec3 to = ride.RoadNear(from + Vec3{120.f, 0.f, -90.f});
    NavMeshPath path;
    ASSERT_TRUE(ride.nav->CalculatePath(from, to, 1 << ride.nav->GetAreaFromName("Jalanan"), path));
    ASSERT_GE(path.corners.size(), 3u) << "a route with bends";
    ride.driver.SetRoute(path.corners, true);
    float fastest = 0.f;
    const bool arrived = ride.Ride(120.f, [&] { fastest = std::max(fastest, ride.speed()); });
    EXPECT_TRUE(arrived) << "left " << ride.driver.remainingMetres() << " m, stuck "
                         << ride.driver.stuckCount();
    EXPECT_LT(Vec3::Distance(ride.motor().position(), to), ride.driver.settings().arriveRadius + 1.f);
    EXPECT_LT(ride.speed(), 10.f);
    EXPECT_GT(fastest, 6.f) << "it rides, not crawls";
    EXPECT_LE(fastest, ride.driver.settings().cruiseSpeed + 2.f);
}

// A lit crossing's approach on the real street, with a keep-left lane route straight across it.
struct LitApproach {
    const city::TrafficLight* light = nullptr;
    LampuLaluLintas* lamp = nullptr;
    LaluLintasManager* crossing = nullptr;
    Vec3 heading;  // the way in, flat
    Vec3 start;
    std::vector<Vec3> route;
};

// The first light whose road runs 70 m free of crossings before it and on across it: the start
// 60 m out in the lane coming in, the end 40 m past the crossing.
LitApproach FindLitApproach(KotaRide& ride, const LaneRouter& streets) {
    const city::CityLayout& layout = *ride.refs.layout;
    for (const city::TrafficLight& light : layout.trafficLights) {
        const city::Crossing& crossing = layout.crossings[static_cast<std::size_t>(light.crossingId)];
        const city::Side opposite = static_cast<city::Side>((static_cast<int>(light.arm) + 2) % 4);
        if (!crossing.arms[static_cast<std::size_t>(opposite)]) continue;
        const Vec2 out = city::Outward(light.arm);
        const Vec2 left{out.y, -out.x};  // to the left of the way in (along -out)
        const bool northSouth = light.arm == city::Side::North || light.arm == city::Side::South;
        const city::Road& own =
            layout.roads[static_cast<std::size_t>(northSouth ? crossing.roadAlongZ : crossing.roadAlongX)];
        const city::Road& across =
            layout.roads[static_cast<std::size_t>(northSouth ? crossing.roadAlongX : crossing.roadAlongZ)];
        const float acrossHalf = across.carriagewayWidth / 2, ownHalf = own.carriagewayWidth / 2;
        const Vec2 from = crossing.centre + out * (acrossHalf + 60.f) + left * (ownHalf / 2);
        const Vec2 to = crossing.centre - out * (acrossHalf + 40.f) + left * (ownHalf - 1.f);
        LitApproach a;
        a.light = &light;
        a.heading = {-out.x, 0.f, -out.y};
        a.start = ride.RoadNear({from.x, 0.f, from.y});
        if (Vec2{a.start.x - from.x, a.start.z - from.y}.Length() > 1.f) continue;
        const LaneRouter::CrossingAhead next = streets.NextCrossing(a.start, a.heading);
        if (next.id != light.crossingId || next.metres < 55.f) continue;
        if (!streets.Plan(a.start, a.heading, ride.RoadNear({to.x, 0.f, to.y}), a.route)) continue;
        for (LampuLaluLintas* lamp : ride.engine->FindObjectsOfType<LampuLaluLintas>())
            if (lamp->indexLampu == light.index && lamp->laluLintasManager &&
                lamp->laluLintasManager->gameObject().name ==
                    "Persimpangan " + std::to_string(light.crossingId))
                a.lamp = lamp, a.crossing = lamp->laluLintasManager;
        if (a.lamp) return a;
    }
    return {};
}

// The scooter comes up to a lit crossing whose light facing it has just turned red: it reads the
// lamp, stops with its nose behind the stop line (never inside the light's detection box while the
// light is red), waits, and rides across once the light shows green; the crossing judges no passage
// "Melanggar".
TEST(BotRouteDriver, waits_at_a_red_light_behind_the_stop_line_and_rides_on_at_green) {
    KotaRide ride;
    const StreetMap* map = ride.refs.root->GetComponent<StreetMap>();
    ASSERT_NE(map, nullptr);
    const LitApproach a = FindLitApproach(ride, map->router);
    ASSERT_NE(a.lamp, nullptr) << "a lit crossing with a long straight approach";
    // The moment the light turns red: a whole red spell (three phases) lies ahead.
    bool wasRed = TrafficLightView::ShowsRed(*a.lamp);
    bool turned = false;
    for (float t = 0; t < 80.f && !turned; t += kFrame) {
        ride.engine->Frame(kFrame);
        const bool red = TrafficLightView::ShowsRed(*a.lamp);
        turned = red && !wasRed;
        wasRed = red;
    }
    ASSERT_TRUE(turned);
    ride.refs.motor.body->SetPosition(a.start + Vec3{0.f, 0.3f, 0.f}, true);
    ride.refs.motor.body->SetRotation(
        Quat::Euler(0.f, std::atan2(a.heading.x, a.heading.z) * math::kRad2Deg, 0.f), true);
    ride.Run(0.5f);
    TrafficLightView view;
    view.See(*ride.engine);
    RouteDriver::Settings& s = ride.driver.settings();
    s.cruiseSpeed = 16.f;
    s.cornerSwing = 0.f;
    s.bendGrip = 5.f;
    ride.driver.SetRoute(a.route, true);
    ride.driver.SetRedLightAhead(view.RedAhead(map->router, ride.motor().position(), ride.motor().forward()));
    const std::size_t verdictsBefore = a.crossing->verdicts().size();
    const city::Rect& box = a.light->detection;
    float nearestWhileRed = 1e9f, fastest = 0.f, waited = 0.f;
    bool enteredAtRed = false, crossedAtGreen = false, heldThroughout = true;
    const bool arrived = ride.Ride(90.f, [&] {
        const Vec3 nose = ride.motor().TransformPoint({0.f, 0.f, 0.9f});
        const Vec2 flat{nose.x, nose.z};
        const bool red = TrafficLightView::ShowsRed(*a.lamp);
        ride.driver.SetRedLightAhead(
            view.RedAhead(map->router, ride.motor().position(), ride.motor().forward()));
        fastest = std::max(fastest, ride.speed());
        if (red) {
            enteredAtRed |= box.Contains(flat);
            // Metres from the nose to the box's outer edge, along the way in.
            const Vec2 edge = box.Centre() - Vec2{a.heading.x, a.heading.z} *
                                                 (std::fabs(a.heading.x) > 0.5f ? box.Width() : box.Depth()) *
                                                 0.5f;
            nearestWhileRed =
                std::min(nearestWhileRed, Vec2::Dot(edge - flat, Vec2{a.heading.x, a.heading.z}));
            if (ride.speed() < 0.3f) {
                waited += kFrame;
                heldThroughout &= ride.driver.heldAtRed();
            }
        } else {
            crossedAtGreen |= box.Contains(flat);
        }
    });
    EXPECT_FALSE(enteredAtRed) << "the nose came within the detection box at red";
    EXPECT_GT(nearestWhileRed, 0.f);
    EXPECT_LT(nearestWhileRed, 3.f) << "waits up at the line, not far back";
    EXPECT_GT(waited, 10.f) << "stood at red";
    EXPECT_TRUE(heldThroughout) << "standing at red is waiting for the light";
    EXPECT_GT(fastest, 10.f) << "rode up at speed";
    EXPECT_TRUE(crossedAtGreen);
    EXPECT_TRUE(arrived) << "left " << ride.driver.remainingMetres() << " m";
    for (std::size_t i = verdictsBefore; i < a.crossing->verdicts().size(); ++i)
        EXPECT_TRUE(a.crossing->verdicts()[i]) << "judged \"Melanggar\"";
}

TEST(BotRouteDriver, a_route_through_a_wall_counts_as_stuck_and_backs_off) {
    KotaRide ride;
    // Straight at the nearest building, ten metres past its middle.
    const Vec3 at = ride.motor().position();
    GameObject* nearest = nullptr;
    for (GameObject* b : ride.engine->FindGameObjectsWithTag("Building"))
        if (!nearest || Vec3::Distance(b->transform().position(), at) <
                            Vec3::Distance(nearest->transform().position(), at))
            nearest = b;
    ASSERT_NE(nearest, nullptr);
    const Vec3 wall = nearest->transform().position();
    const Vec3 past = wall + (Vec3{wall.x - at.x, 0.f, wall.z - at.z}).Normalized() * 10.f;
    ride.driver.SetRoute({at, past}, true);
    bool backedOff = false;
    ride.Ride(ride.driver.settings().stuckSeconds + 8.f, [&] { backedOff |= ride.driver.backingOff(); });
    EXPECT_GE(ride.driver.stuckCount(), 1);
    EXPECT_TRUE(backedOff);
    EXPECT_FALSE(ride.driver.atEnd());
}

// A few boxes of street round the scooter (at the origin, facing +Z, on flat ground): houses,
// pavements and a townsperson, ridden by the driver through the axes.
struct SmallStreet {
    test::RideTestRig rig;
    RouteDriver driver;
    float fastest = 0.f;

    GameObject& Box(const char* name, int layer, Vec3 centre, Vec3 size) {
        GameObject& o = rig.engine.CreateObject(name);
        o.layer = layer;
        o.transform().SetPosition(centre);
        o.AddComponent<BoxCollider>(size);
        return o;
    }
    void House(Vec3 minCorner, Vec3 maxCorner) {
        Box("House", layers::kBuilding, (minCorner + maxCorner) * 0.5f + Vec3{0.f, 1.5f, 0.f},
            {maxCorner.x - minCorner.x, 3.f, maxCorner.z - minCorner.z});
    }
    GameObject& Townsperson(Vec3 at) {
        GameObject& o = rig.engine.CreateObject("Pejalan");
        o.layer = layers::kNPC;
        o.transform().SetPosition(at);
        o.AddComponent<CapsuleCollider>(0.3f, 1.7f, 1, Vec3{0.f, 0.85f, 0.f});
        o.AddComponent<Rigidbody>(60.f).SetIsKinematic(true);
        return o;
    }
    Transform& motor() { return rig.bike.root->transform(); }
    bool Ride(const std::vector<Vec3>& route, float limit, const std::function<void()>& eachFrame = {}) {
        driver.SetRoute(route, true);
        for (float t = 0; t < limit; t += kFrame) {
            const DriveCommand c = driver.Step(motor(), rig.bike.body->velocity(), kFrame, &rig.physics);
            rig.Steer(c.steer);
            rig.Throttle(c.throttle);
            rig.engine.Frame(kFrame);
            fastest = std::max(fastest, rig.Speed());
            if (eachFrame) eachFrame();
            if (driver.atEnd() && rig.Speed() < 0.5f) return true;
        }
        return false;
    }
};

// An alley between two rows of houses, closed at its end, and a gap in the east row a little wider
// than the scooter is long: the route turns into the gap at a right angle, as a route over the
// mesh does. The wall ahead is not in the way of the turn, so the turn is taken, slowly.
TEST(BotRouteDriver, turns_from_an_alley_into_a_gap_between_houses) {
    SmallStreet street;
    street.House({2.f, 0.f, -5.f}, {10.f, 0.f, 14.7f});
    street.House({2.f, 0.f, 17.5f}, {10.f, 0.f, 30.f});
    street.House({-10.f, 0.f, -5.f}, {-2.f, 0.f, 30.f});
    street.House({-2.f, 0.f, 19.5f}, {2.f, 0.f, 30.f});
    const bool arrived = street.Ride({{0.f, 0.f, 1.f}, {0.f, 0.f, 16.1f}, {14.f, 0.f, 16.1f}}, 40.f);
    EXPECT_TRUE(arrived) << "left " << street.driver.remainingMetres() << " m at "
                         << street.motor().position().x << ", " << street.motor().position().z;
    EXPECT_EQ(street.driver.stuckCount(), 0);
}

// Left in a yard nose to a house, with another house close behind the tail and the way out behind
// to the left: a wall this close plans a speed too low to move at all, so the scooter creeps on at
// full lock while the nose has room and shunts back and forth until it faces the way out, without
// counting itself stuck for the turn on the spot.
TEST(BotRouteDriver, turns_round_in_a_yard_hemmed_in_front_and_behind) {
    SmallStreet street;
    street.House({-10.f, 0.f, 1.4f}, {4.f, 0.f, 8.f});
    street.House({-10.f, 0.f, -0.5f}, {-3.f, 0.f, 1.4f});
    street.House({-0.8f, 0.f, -20.f}, {4.f, 0.f, -1.05f});
    street.House({2.5f, 0.f, -20.f}, {8.f, 0.f, 8.f});
    const bool arrived = street.Ride({{0.f, 0.f, 0.f}, {-1.9f, 0.f, -0.5f}, {-1.9f, 0.f, -15.f}}, 40.f);
    EXPECT_TRUE(arrived) << "left " << street.driver.remainingMetres() << " m at "
                         << street.motor().position().x << ", " << street.motor().position().z;
    EXPECT_EQ(street.driver.stuckCount(), 0);
}

// Nosed up to a car that rocks on the spot without getting anywhere (as one does hung up on a
// kerb or pressing on something it cannot see), with a house close behind the tail: its body
// always reads as moving, so a rider waiting for it to drive on would wait for ever, and backing
// off gets nowhere. Held behind it a while, the scooter takes it for a car going nowhere and rides
// round it to the end of the route.
TEST(BotRouteDriver, rides_round_a_car_that_rocks_on_the_spot_ahead_with_a_wall_behind) {
    SmallStreet street;
    street.House({-6.f, 0.f, -8.f}, {6.f, 0.f, -1.05f});
    GameObject& car = street.Box("Mobil", layers::kMobil, {0.f, 0.8f, 3.9f}, {1.8f, 1.5f, 4.f});
    Rigidbody& body = car.AddComponent<Rigidbody>(1000.f);
    float clock = 0.f, carTravel = 0.f;
    const Vec3 carFrom = car.transform().position();
    const bool arrived = street.Ride({{0.f, 0.f, 0.f}, {0.f, 0.f, 30.f}}, 60.f, [&] {
        clock += kFrame;
        // A second forward, a second back, at a speed no standing car has.
        const float way = std::fmod(clock, 2.f) < 1.f ? 1.f : -1.f;
        body.SetVelocity({0.f, body.velocity().y, 0.8f * way});
        carTravel = std::max(carTravel, Vec3::Distance(car.transform().position(), carFrom));
    });
    EXPECT_TRUE(arrived) << "left " << street.driver.remainingMetres() << " m at "
                         << street.motor().position().x << ", " << street.motor().position().z << ", stuck "
                         << street.driver.stuckCount();
    EXPECT_LT(carTravel, 1.5f) << "the car went nowhere";
    EXPECT_LT(street.driver.stuckCount(), 2);
}

// A route straight through a house, where backing up is not allowed (a lit crossing's mouth): the
// first time it gets nowhere it only counts itself stuck; stuck again at the same spot, that way is
// shut, and it backs off all the same, for longer than a first back-off.
TEST(BotRouteDriver, stuck_again_at_the_same_spot_it_backs_off_even_where_it_would_not) {
    SmallStreet street;
    street.House({-6.f, 0.f, 6.f}, {6.f, 0.f, 12.f});
    street.driver.settings().mayBackUp = false;
    const float stuckAfter = street.driver.settings().stuckSeconds;
    int stuckAtFirstBackOff = -1;
    float backingFor = 0.f;
    street.Ride({{0.f, 0.f, 0.f}, {0.f, 0.f, 30.f}}, 3.f * stuckAfter + 2.f, [&] {
        if (!street.driver.backingOff()) return;
        if (stuckAtFirstBackOff < 0) stuckAtFirstBackOff = street.driver.stuckCount();
        if (street.driver.stuckCount() == stuckAtFirstBackOff) backingFor += kFrame;
    });
    EXPECT_EQ(stuckAtFirstBackOff, 2) << "no back-off the first time, one the second";
    EXPECT_GE(street.driver.stuckHere(), 2);
    EXPECT_LT(Vec3::Distance(street.driver.stuckSpot(), Vec3{0.f, 0.f, 5.f}), 6.f);
    EXPECT_GT(backingFor, street.driver.settings().backOffSeconds + 0.5f) << "longer than a first one";
}

// A townsperson stands still on the line; townspeople make way only for cars, so the scooter
// rides round them instead of waiting for ever.
TEST(BotRouteDriver, rides_round_a_townsperson_standing_on_the_route) {
    SmallStreet street;
    GameObject& person = street.Townsperson({0.3f, 0.f, 22.f});
    float closest = 1e9f;
    const bool arrived = street.Ride({{0.f, 0.f, 1.f}, {0.f, 0.f, 45.f}}, 25.f, [&] {
        closest = std::min(closest, Vec3::Distance(street.motor().position(), person.transform().position()));
    });
    EXPECT_TRUE(arrived) << "left " << street.driver.remainingMetres() << " m";
    EXPECT_EQ(street.driver.stuckCount(), 0);
    EXPECT_GT(closest, 0.9f) << "passed with room, not brushing them";
    EXPECT_GT(street.fastest, 8.f) << "rides on at speed once past";
}

// Nosed into a house the route runs through, with another close behind the tail: backing off gets
// nowhere, twice. The third time stuck at that spot it rides off a few metres the open way, to the
// side, rather than rocking there for ever.
TEST(BotRouteDriver, stuck_a_third_time_at_the_same_spot_it_rides_off_the_open_way) {
    constexpr float kFront = 2.5f;  // the house ahead's face: room to swing round, not to ride on
    SmallStreet street;
    street.House({-3.f, 0.f, kFront}, {3.f, 0.f, 8.f});
    street.House({-3.f, 0.f, -8.f}, {3.f, 0.f, -1.05f});
    const float stuckAfter = street.driver.settings().stuckSeconds;
    bool escaped = false;
    float farthest = 0.f;
    street.Ride({{0.f, 0.f, 0.f}, {0.f, 0.f, 30.f}}, 3.f * stuckAfter + 8.f, [&] {
        escaped |= street.driver.mode() == RouteDriver::Mode::Escape;
        farthest = std::max(farthest, std::fabs(street.motor().position().x));
    });
    EXPECT_GE(street.driver.stuckHere(), 3);
    EXPECT_TRUE(escaped);
    EXPECT_GT(farthest, 2.5f) << "rode off to the side";
}

// A pavement across the way: the scooter is slowed to the kerb speed before its front wheel meets
// the kerb, and goes faster than that on the open road before and after.
TEST(BotRouteDriver, eases_off_for_a_kerb_across_the_route) {
    SmallStreet street;
    constexpr float kKerbAt = 40.f;
    street.Box("Pavement", layers::kJalanan, {0.f, 0.075f, kKerbAt + 1.5f}, {8.f, 0.15f, 3.f});
    float atKerb = -1.f;
    const bool arrived = street.Ride({{0.f, 0.f, 1.f}, {0.f, 0.f, 90.f}}, 30.f, [&] {
        if (atKerb < 0.f && street.motor().TransformPoint({0.f, 0.f, 0.9f}).z >= kKerbAt)
            atKerb = street.rig.Speed();
    });
    EXPECT_TRUE(arrived);
    EXPECT_GT(street.fastest, 10.f);
    ASSERT_GE(atKerb, 0.f);
    EXPECT_LE(atKerb, street.driver.settings().kerbUpSpeed + 1.f);
    EXPECT_GT(atKerb, 2.f) << "eases off, not stops";
}

// A red light's stop line across a straight street, as the rider reads it off the lamps: seen from
// afar the scooter stops with its middle at the line; a light that turns red when the scooter is
// too close to stop even braking hard is ridden through, as an amber light would be; a route
// turning left just past the line goes on at red where the town allows it ("belok kiri jalan
// terus"), and waits where it does not.
TEST(BotRouteDriver, stops_for_a_red_light_it_can_stop_for_and_turns_left_on_red_where_allowed) {
    constexpr float kLine = 60.f;
    struct Case {
        const char* name;
        float redFrom;  // the light shows red from when the middle passes this z
        bool turnLeft;  // the route turns left (toward -x, the scooter facing +z) past the line
        bool leftOnRed;
        bool stops;
    };
    for (const Case& c : {Case{"seen from afar", 0.f, false, false, true},
                          Case{"turned red too close to stop", kLine - 4.f, false, false, false},
                          Case{"left turn, allowed on red", 0.f, true, true, false},
                          Case{"left turn, not allowed on red", 0.f, true, false, true}}) {
        SmallStreet street;
        street.driver.settings().leftOnRed = c.leftOnRed;
        const std::vector<Vec3> route =
            c.turnLeft
                ? std::vector<Vec3>{{0.f, 0.f, 1.f}, {0.f, 0.f, kLine + 6.f}, {-60.f, 0.f, kLine + 6.f}}
                : std::vector<Vec3>{{0.f, 0.f, 1.f}, {0.f, 0.f, kLine + 60.f}};
        float speedAtRed = -1.f, furthestWhileRed = 0.f, stoodFor = 0.f;
        bool red = false;
        street.Ride(route, 25.f, [&] {
            const float z = street.motor().position().z;
            if (!red && z >= c.redFrom) red = true, speedAtRed = street.rig.Speed();
            if (red && stoodFor < 3.f) furthestWhileRed = std::max(furthestWhileRed, z);
            if (red && street.rig.Speed() < 0.2f) stoodFor += kFrame;
            // Green again after standing three seconds.
            street.driver.SetRedLightAhead(red && stoodFor < 3.f ? kLine - z : 1e30f);
        });
        SCOPED_TRACE(c.name);
        ASSERT_GE(speedAtRed, 0.f);
        if (c.stops) {
            EXPECT_LE(furthestWhileRed, kLine + 0.5f) << "stood behind the line";
            EXPECT_GT(furthestWhileRed, kLine - 2.f) << "up at the line, not short of it";
            EXPECT_GE(stoodFor, 3.f);
        } else {
            EXPECT_GT(furthestWhileRed, kLine + 2.f) << "rode on at " << speedAtRed << " m/s";
            EXPECT_LT(stoodFor, 0.5f);
        }
        EXPECT_GT(street.motor().position().z, kLine) << "and went on";
    }
}

}  // namespace
}  // namespace narik
