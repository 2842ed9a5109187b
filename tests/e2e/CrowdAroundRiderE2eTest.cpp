#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "core/GameLayers.h"
#include "motorcycle/MotorcycleMovement.h"
#include "platform/app/CommandLine.h"
#include "platform/app/PlatformServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/math/Quat.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/FreeLookCamera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "player/ClearViewOfFigures.h"
#include "scenes/GameScenes.h"
#include "tests/support/TempDir.h"
#include "traffic/NPCRoaming.h"
#include "traffic/NPCSpawner.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kWalkerRadius = 0.4f;
constexpr float kStretch = 16.f;  // metres of straight pavement the walker crosses
// The scooter's footprint seen from above: a stadium round its middle line, nose to tail.
constexpr float kScooterHalfLine = 0.6f;
constexpr float kScooterHalfWidth = 0.35f;

float GroundDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Metres on the ground from `p` to the middle line of a scooter standing at `centre` facing `forward`.
float FromScooter(Vec3 p, Vec3 centre, Vec3 forward) {
    const Vec3 along = Vec3{forward.x, 0, forward.z}.Normalized();
    const float s = std::clamp(Vec3::Dot(Vec3{p.x - centre.x, 0, p.z - centre.z}, along), -kScooterHalfLine,
                               kScooterHalfLine);
    return GroundDistance(p, centre + along * s);
}

struct Stretch {
    Vec3 from, to;
};

// The street headless, with its real scooter, crowd and mesh.
struct Street {
    test::TempDir dir{"narik-crowd"};
    Engine engine{7};
    NavMesh* nav = nullptr;
    MotorcycleMovement* motor = nullptr;

    Street() {
        engine.services().Provide<KeyValueStore>(KeyValueStore::Open(dir.Path()));
        AppOptions options;
        options.headless = true;
        options.dataDir = dir.Path().string();
        InstallPlatformServices(engine, options);
        RegisterGameScenes(engine);
        EXPECT_TRUE(engine.LoadScene("Kota"));
        Run(0.5f);
        nav = engine.service<NavMesh>();
        motor = engine.FindObjectOfType<MotorcycleMovement>();
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) engine.Frame(kFrame);
    }

    // A straight, unbroken stretch of the walkers' ground near the scooter.
    std::optional<Stretch> StraightStretch() const {
        const int roads = 1 << navareas::kJalanan;
        const Vec3 centre = motor->transform().position();
        for (float r = 0.f; r < 80.f; r += 4.f)
            for (float a = 0.f; a < 360.f; a += 30.f) {
                NavMeshHit hit;
                const Vec3 probe = centre + Quat::Euler(0, a, 0) * Vec3{0, 0, r};
                if (!nav->SamplePosition(probe, 2.f, roads, hit)) continue;
                for (float heading = 0.f; heading < 360.f; heading += 90.f) {
                    const Vec3 end = hit.position + Quat::Euler(0, heading, 0) * Vec3{0, 0, kStretch};
                    NavMeshHit endHit;
                    NavMeshPath path;
                    if (!nav->SamplePosition(end, 0.3f, roads, endHit) ||
                        !nav->CalculatePath(hit.position, endHit.position, roads, path))
                        continue;
                    if (path.status == NavMeshPathStatus::PathComplete && path.corners.size() == 2)
                        return Stretch{hit.position, endHit.position};
                }
            }
        return std::nullopt;
    }
};

// A townsperson walking a straight stretch of pavement on which the scooter stands parked: it steps
// round the scooter (and the crowd keeps to its own size), and only with the scooter's place in the
// crowd taken away does the same walk go through it.
TEST(CrowdAroundRider, a_walker_goes_round_the_parked_scooter_on_its_way_not_through_it) {
    for (bool scooterInCrowd : {true, false}) {
        SCOPED_TRACE(scooterInCrowd ? "the street as it is" : "the scooter taken out of the crowd");
        Street street;
        ASSERT_TRUE(street.nav && street.motor);
        const std::optional<Stretch> stretch = street.StraightStretch();
        ASSERT_TRUE(stretch) << "a straight stretch of pavement near the start";
        GameObject& scooter = street.motor->gameObject();
        NavMeshObstacle* obstacle = scooter.GetComponent<NavMeshObstacle>();
        ASSERT_NE(obstacle, nullptr);
        obstacle->SetEnabled(scooterInCrowd);
        // The player standing by may be near the stretch: only the scooter's place in the crowd varies.
        for (NavMeshObstacle* other : street.engine.FindObjectsOfType<NavMeshObstacle>())
            if (other != obstacle) other->SetEnabled(false);
        const Vec3 middle = Vec3::Lerp(stretch->from, stretch->to, 0.5f);
        const Vec3 along = stretch->to - stretch->from;
        Rigidbody* body = scooter.GetComponent<Rigidbody>();
        body->SetPosition(middle + Vec3{0, 0.3f, 0}, true);
        body->SetRotation(Quat::Euler(0, std::atan2(along.x, along.z) * math::kRad2Deg, 0), true);
        street.Run(2.f);
        const Vec3 parked = scooter.transform().position();
        ASSERT_LT(GroundDistance(parked, middle), 0.5f) << "the scooter stands in the middle of the stretch";
        // Where it was put, for the walk without it in the crowd: townspeople walking into it there
        // may shove it aside.
        const Vec3 placedForward = scooter.transform().forward();

        GameObject& walker = street.engine.CreateObject("Pejalan");
        walker.transform().SetPosition(stretch->from);
        NavMeshAgent& agent = walker.AddComponent<NavMeshAgent>();
        agent.radius = kWalkerRadius;
        agent.speed = 1.5f;
        agent.stoppingDistance = 0.5f;
        agent.areaMask = 1 << navareas::kJalanan;
        street.Run(kFrame);
        ASSERT_TRUE(agent.SetDestination(stretch->to));
        float closest = 1e9f, closestToPlace = 1e9f;
        bool arrived = false;
        for (float t = 0; t < 30.f && !arrived; t += kFrame) {
            street.engine.Frame(kFrame);
            const Vec3 w = walker.transform().position();
            const Transform& now = scooter.transform();
            closest = std::min(closest, FromScooter(w, now.position(), now.forward()));
            closestToPlace = std::min(closestToPlace, FromScooter(w, parked, placedForward));
            arrived = agent.hasPath() && agent.remainingDistance() <= agent.stoppingDistance;
        }
        EXPECT_TRUE(arrived) << "walked on to the end of the stretch";
        if (scooterInCrowd)
            EXPECT_GE(closest, kScooterHalfWidth + kWalkerRadius) << "kept clear of the scooter's body";
        else
            EXPECT_LT(closestToPlace, kScooterHalfWidth + kWalkerRadius)
                << "so the walk above does lead through where the scooter stands";
    }
}

// A passer-by the camera would look through is not drawn while it stands there; one beside the
// player or off the line of sight is.
TEST(CrowdAroundRider, a_passer_by_between_the_camera_and_the_player_is_not_drawn_while_it_stands_there) {
    Street street;
    NPCSpawner* spawner = street.engine.FindObjectOfType<NPCSpawner>();
    ASSERT_TRUE(spawner && !spawner->spawnedNPCs().empty());
    GameObject& figure = *spawner->spawnedNPCs().front();
    // Held where it is put.
    figure.GetComponent<NPCRoaming>()->SetEnabled(false);
    figure.GetComponent<NavMeshAgent>()->SetEnabled(false);
    auto* clear = street.engine.FindObjectOfType<ClearViewOfFigures>();
    ASSERT_NE(clear, nullptr);
    const Vec3 eye = clear->transform().position();
    const Vec3 look = clear->rig->lookAt()->position();
    const Vec3 across = Vec3::Cross(look - eye, Vec3::Up()).Normalized();
    auto drawn = [&] {
        int on = 0, all = 0;
        for (MeshRenderer* r : figure.GetComponentsInChildren<MeshRenderer>()) {
            ++all;
            on += r->enabled() ? 1 : 0;
        }
        EXPECT_TRUE(on == 0 || on == all) << "drawn whole or not at all";
        return on > 0;
    };
    struct Case {
        const char* where;
        Vec3 feet;
        bool shown;
    };
    const float ground = look.y - 1.5f;
    auto onLine = [&](float share) {
        const Vec3 p = Vec3::Lerp(eye, look, share);
        return Vec3{p.x, ground, p.z};
    };
    const Case cases[] = {
        {"halfway between the camera and the player", onLine(0.5f), false},
        {"with the lens at its chest", Vec3::Lerp(eye, look, 0.05f) - Vec3{0, 1.2f, 0}, false},
        {"off the line of sight", onLine(0.5f) + across * 3.f, true},
        {"beside the player", onLine(1.f) + across * 0.8f, true},
        {"halfway again", onLine(0.5f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        figure.transform().SetPosition(c.feet);
        // The camera stands still meanwhile: the player does.
        street.Run(0.1f);
        EXPECT_EQ(drawn(), c.shown);
    }
}

}  // namespace
}  // namespace narik
