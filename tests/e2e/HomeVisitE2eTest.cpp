/*
 * Plays one evening through the real scenes: a ride home, a night's sleep, a change of shirt and a
 * ride out again. Evening supplies the walking, tapping and scene checks, while RouteDriver turns
 * a navigation path into steering and throttle for the two rides. The stages run in a fixed order,
 * because each starts from the place and state the last one left. Clock, stamina and shirt are
 * compared across the stages, and objects are looked up again after a scene change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot/BotHands.h"
#include "bot/RouteDriver.h"
#include "core/StoreKeys.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshPart.h"
#include "platform/ui/Text.h"
#include "player/LemariGantiBaju.h"
#include "player/PindahScenePlayer.h"
#include "player/PlayerPindahSceneCollider.h"
#include "player/StaminaPlayer.h"
#include "scenes/data/Outfits.h"
#include "tests/support/StreetFixture.h"
#include "world/WorldTime.h"

namespace narik {
namespace {

using test::StreetFixture;

// A player's evening through the real game, headless, with the stick, the riding axes and taps on
// the buttons where they are on screen: ride home, walk in, sleep, change the shirt, walk out and
// ride on wearing it.
struct Evening {
    // Must stay first: hands and input are both built from this fixture's engine.
    StreetFixture f;
    BotHands hands{f.engine};
    Input& input = *f.engine.service<Input>();

    GameObject* Shown(const std::string& name) const { return f.engine.Find(name); }
    bool Tap(const std::string& name) { return f.Tap(name); }
    Transform& Player() const { return f.engine.FindObjectOfType<PindahScenePlayer>()->transform(); }

    // Walks with the stick toward each corner in turn until `arrived` holds; false when it never does.
    bool WalkUntil(std::vector<Vec3> corners, const std::function<bool()>& arrived, float limit = 20.f) {
        std::size_t next = 0;
        for (float t = 0; t < limit; t += StreetFixture::kFrame) {
            if (arrived()) {
                // The stick is let go and two frames run before returning, so the caller's next
                // tap does not come with the player still being pushed.
                hands.ReleaseAxes();
                f.Frame(2);
                return true;
            }
            const Vec3 at = Player().position();
            // Corners count as reached within 0.5 m on the ground, height left out. The index
            // stops at the last corner, so the walk keeps heading there until arrived holds or
            // time runs out. The list must not be empty.
            while (next + 1 < corners.size() &&
                   Vec3::Distance({at.x, 0, at.z}, {corners[next].x, 0, corners[next].z}) < 0.5f)
                ++next;
            hands.WalkToward(at, corners[next]);
            f.Frame();
        }
        hands.ReleaseAxes();
        return false;
    }
    bool WalkTo(Vec3 target, const std::string& untilShown) {
        // Success means that the button shows, not that the target is reached, so a target inside
        // furniture or a wall will do.
        return WalkUntil({target}, [&] {
            GameObject* b = Shown(untilShown);
            return b && b->activeInHierarchy();
        });
    }
    bool InScene(const std::string& name) {
        return test::RunUntilReal(
            f.engine, [&] { return f.engine.activeSceneName() == name; }, 30.0);
    }
    PlayerPindahSceneCollider* Door() const {
        // Takes the first door found, and null when there is none. The test calls this once in the
        // street and again in the room.
        auto doors = f.engine.FindObjectsOfType<PlayerPindahSceneCollider>();
        return doors.empty() ? nullptr : doors.front();
    }
};

// Tells the worn shirt by the address of the mesh on the Spine piece; null when the outfit has no
// such piece.
const Mesh* ShirtWorn(const LemariGantiBaju& outfit) {
    const MeshRenderer* r = outfit.meshBaju ? outfit.meshBaju->PieceOn("Spine") : nullptr;
    return r ? r->mesh.get() : nullptr;
}

// Finds a shirt on offer by its object's name. Its mesh address equals ShirtWorn's when that very
// shirt is worn.
const Mesh* ShirtOption(const LemariGantiBaju& outfit, const std::string& name) {
    for (const SkinnedMeshPart* o : outfit.meshBajuBaru)
        if (o->gameObject().name == name)
            if (const MeshRenderer* r = o->PieceOn("Spine")) return r->mesh.get();
    return nullptr;
}

TEST(HomeVisitEndToEnd, ride_home_walk_in_sleep_change_the_shirt_walk_out_and_ride_on_in_it) {
    Evening e;
    StreetFixture& f = e.f;
    // Index 2 is where two taps to the right lead from the first shirt; the label, the saved index
    // and both figures are checked against it.
    const std::string batik = scenes::ShirtOptions()[2].name;
    NavMesh* nav = f.engine.service<NavMesh>();
    PlayerPindahSceneCollider* streetDoor = e.Door();
    ASSERT_TRUE(nav && streetDoor);
    const Vec3 doorstep = streetDoor->transform().position();
    // Area numbers become bits in a mask, so the searches and the route below keep to the road.
    const int road = 1 << nav->GetAreaFromName("Jalanan");

    // Ride home: the scooter stands on the road a block away; ride to the road before the house.
    NavMeshHit front, away;
    // The road point near a spot 18 m out from the door is where the ride ends; the start is
    // sought 70 m to the side of it.
    ASSERT_TRUE(nav->SamplePosition(doorstep + streetDoor->transform().forward() * 18.f, 30.f, road, front));
    ASSERT_TRUE(
        nav->SamplePosition(front.position + streetDoor->transform().right() * 70.f, 30.f, road, away));
    NavMeshPath route;
    ASSERT_TRUE(nav->CalculatePath(away.position, front.position, road, route));
    // Two corners are needed to know which way the route sets off.
    ASSERT_GE(route.corners.size(), 2u);
    const Vec3 heading = route.corners[1] - route.corners[0];
    // Set down 0.2 m above the road, so the scooter does not start sunk into it.
    f.body->SetPosition(away.position + Vec3{0, 0.2f, 0}, true);
    // The signed angle from forward, taken about the up axis, is the yaw that faces the first leg.
    f.body->SetRotation(Quat::Euler(0, Vec3::SignedAngle(Vec3::Forward(), heading, Vec3::Up()), 0), true);
    f.Frame(2);
    ASSERT_TRUE(f.Mount());
    RouteDriver driver;
    driver.SetRoute(route.corners, true);
    bool home = false;
    for (float t = 0; t < 90.f && !home; t += StreetFixture::kFrame) {
        const DriveCommand c = driver.Step(f.motor->transform(), f.body->velocity(), StreetFixture::kFrame,
                                           f.engine.service<PhysicsWorld>());
        e.hands.SetAxes(c.steer, c.throttle);
        f.Frame();
        // The end of the route is not enough: the scooter must also be below 0.5 m/s, since
        // getting off comes next.
        home = driver.atEnd() && f.body->velocity().Length() < 0.5f;
    }
    e.hands.ReleaseAxes();
    ASSERT_TRUE(home) << driver.remainingMetres() << " m still to ride";
    f.Run(0.3f);
    ASSERT_TRUE(e.Tap("ButtonTurun"));
    ASSERT_FALSE(f.naik->d_IsNaikMotor);

    // Walk in: to the gate, through it and up to the doorstep until the enter button shows; tap it.
    GameObject* walkIn = f.engine.Find("JalanMasukKos");
    ASSERT_NE(walkIn, nullptr);
    // The way in is laid out in the scene as three numbered child points, walked in order so that
    // the player passes the gate and does not cut across.
    std::vector<Vec3> walk;
    for (int i = 0; i < 3; ++i)
        walk.push_back(walkIn->transform().Find("Titik " + std::to_string(i))->position());
    ASSERT_TRUE(e.WalkUntil(
        walk, [&] { return e.Shown("TombolMasuk") != nullptr; }, 40.f))
        << "the door's button never showed; walked to " << e.Player().position().x << ", "
        << e.Player().position().z << " for the doorstep at " << doorstep.x << ", " << doorstep.z;
    StaminaPlayer* stamina = f.engine.FindObjectOfType<StaminaPlayer>();
    // Lowered so the sleep has something to restore; from a full start the check for more than 95
    // would prove nothing.
    stamina->currentStamina = 30.f;  // a long day's riding
    ASSERT_TRUE(e.Tap("TombolMasuk"));
    ASSERT_TRUE(e.InScene("Rumah"));
    f.Run(0.3f);

    // Sleep: to the bed, its button, eight hours (the slider's start), the fade.
    GameObject* bed = f.engine.FindWithTag("Kasur");
    ASSERT_NE(bed, nullptr);
    ASSERT_TRUE(e.WalkTo(bed->transform().position() + Vec3{0.4f, 0, 0}, "TombolTidur"));
    ASSERT_TRUE(e.Tap("TombolTidur"));
    WorldTime* clock = f.engine.FindObjectOfType<WorldTime>();
    // Read just before sleep is confirmed, so the time spent walking to the bed is not counted.
    const TimeSpan beforeSleep = clock->currentTime;
    ASSERT_TRUE(e.Tap("TombolTidurSekarang"));
    // Leaves time for the fade. The clock may run on meanwhile, so the checks accept from 8 hours
    // up to 8 hours 10 minutes.
    f.Run(4.f);
    EXPECT_GE((clock->currentTime - beforeSleep).TotalMinutes(), 8 * 60.0);
    EXPECT_LT((clock->currentTime - beforeSleep).TotalMinutes(), 8 * 60.0 + 10.0);
    // Fetched anew, because stamina was looked up in the street scene.
    StaminaPlayer* rested = f.engine.FindObjectOfType<StaminaPlayer>();
    EXPECT_GT(rested->currentStamina, 95.f) << "a night's sleep fills the stamina";

    // Change the shirt: to the wardrobe, open it, two shirts on, done.
    GameObject* wardrobe = f.engine.FindWithTag("Lemari");
    ASSERT_NE(wardrobe, nullptr);
    ASSERT_TRUE(e.WalkTo(wardrobe->transform().position(), "TombolGantiBaju"));
    ASSERT_TRUE(e.Tap("TombolGantiBaju"));
    // Two steps to the right from index 0 end at index 2, the batik shirt.
    ASSERT_TRUE(e.Tap("TombolBajuKanan"));
    ASSERT_TRUE(e.Tap("TombolBajuKanan"));
    GameObject* shown = e.Shown("NamaBaju");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetComponentInChildren<Text>()->text, batik);
    ASSERT_TRUE(e.Tap("TombolSelesai"));
    f.Run(0.2f);

    // Walk out through the room's door.
    PlayerPindahSceneCollider* roomDoor = e.Door();
    ASSERT_NE(roomDoor, nullptr);
    ASSERT_TRUE(e.WalkTo(roomDoor->transform().position(), "TombolMasuk"));
    ASSERT_TRUE(e.Tap("TombolMasuk"));
    ASSERT_TRUE(e.InScene("Kota"));
    f.Run(0.3f);
    // The -1 default tells a choice that was not saved from one that was.
    EXPECT_EQ(f.store.GetInt(keys::kBajuIndex, -1), 2);
    // Still measured from beforeSleep, so a clock that started over with the street scene would
    // fail.
    EXPECT_GE((f.engine.FindObjectOfType<WorldTime>()->currentTime - beforeSleep).TotalMinutes(), 8 * 60.0)
        << "the street's clock goes on from the night slept";

    // Ride on: to the scooter, on, a few seconds of gas, in the new shirt.
    NaikMotor* naik = f.engine.FindObjectOfType<NaikMotor>();
    BensinMotor* tank = f.engine.FindObjectOfType<BensinMotor>();
    ASSERT_TRUE(naik && tank);
    Transform& motor = tank->transform();
    // The offset is in the scooter's own axes, 0.9 to its right and 0.3 back, so it holds
    // whichever way the scooter was left standing.
    ASSERT_TRUE(e.WalkTo(motor.TransformPoint({0.9f, 0.f, -0.3f}), "ButtonNaik"));
    ASSERT_TRUE(e.Tap("ButtonNaik"));
    ASSERT_TRUE(naik->d_IsNaikMotor);
    const Vec3 parked = motor.position();
    NavMeshPath onward;
    // Open to every area, unlike the ride home, so the route can begin where the scooter was
    // parked even if that is off the road.
    ASSERT_TRUE(nav->CalculatePath(parked, front.position, NavMesh::kAllAreas, onward));
    RouteDriver out;
    out.SetRoute(onward.corners, true);
    bool riddenOut = false;
    for (float t = 0; t < 60.f && !riddenOut; t += StreetFixture::kFrame) {
        const DriveCommand c = out.Step(motor, tank->GetComponent<Rigidbody>()->velocity(),
                                        StreetFixture::kFrame, f.engine.service<PhysicsWorld>());
        e.hands.SetAxes(c.steer, c.throttle);
        f.Frame();
        // No speed limit here, as the rider is to stay on.
        riddenOut = out.atEnd();
    }
    e.hands.ReleaseAxes();
    EXPECT_TRUE(riddenOut) << out.remainingMetres() << " m short of the road";
    EXPECT_TRUE(naik->d_IsNaikMotor) << "still riding";
    EXPECT_GT(Vec3::Distance(motor.position(), parked), 5.f) << "riding on";
    // The figure on the scooter is a separate object with an outfit of its own, so it and the
    // walking player are checked one after the other.
    auto* rider = motor.Find("PlayerInMotor");
    ASSERT_NE(rider, nullptr);
    const LemariGantiBaju* riderOutfit = rider->gameObject().GetComponent<LemariGantiBaju>();
    ASSERT_NE(riderOutfit, nullptr);
    EXPECT_TRUE(rider->gameObject().activeInHierarchy());
    EXPECT_EQ(ShirtWorn(*riderOutfit), ShirtOption(*riderOutfit, batik)) << "the rider wears the batik shirt";
    const LemariGantiBaju* walker = naik->GetComponent<LemariGantiBaju>();
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(ShirtWorn(*walker), ShirtOption(*walker, batik));
}

}  // namespace
}  // namespace narik
