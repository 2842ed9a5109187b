/*
 * Checks the trip through a door between two scenes: where the player and camera end up, how the
 * direction of travel survives the scene change, when the enter button shows and what is saved
 * before leaving. DoorRoom is a small hand-built room for the arrival rules, while StreetFixture
 * runs the street for the button and for a whole trip in and out. The direction travels in the
 * static PlayerPindahSceneInstance::Instance, so the tests that build their own room first assert
 * that it is null.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/StoreKeys.h"
#include "motorcycle/BensinMotor.h"
#include "platform/app/CommandLine.h"
#include "platform/app/PlatformServices.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/FreeLookCamera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/PindahScenePlayer.h"
#include "player/PlayerPindahSceneCollider.h"
#include "player/PlayerPindahSceneInstance.h"
#include "player/StaminaPlayer.h"
#include "scenes/DoorTransfer.h"
#include "scenes/templates/PlayerTemplate.h"
#include "tests/support/StreetFixture.h"
#include "tests/support/TempDir.h"
#include "world/WorldTime.h"

namespace narik {
namespace {

using Way = PlayerPindahSceneInstance::PindahSceneEnum;
using test::StreetFixture;

constexpr float kAhead = 2.f;  // an arriving player stands two units in front of the door
constexpr float kBelow = 1.f;  // and one below the door object's origin

// Folds an angle of 0 to 360 into the signed range of the camera's orbit angle, so the two can be
// compared: 270 becomes -90, while 180 stays as it is.
float Yaw(const Transform& t) {
    float y = t.eulerAngles().y;
    return y > 180.f ? y - 360.f : y;
}

// A floor, the player with its camera, and doors: the scene a door leads into, before its first frame.
struct DoorRoom {
    // Declared before the engine and so destroyed after it, which keeps the data folder in place
    // for as long as the engine lives.
    test::TempDir dir{"narik-doors"};
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(5);
    PlayerParts player;
    PlayerControls controls;

    DoorRoom() {
        AppOptions options;
        options.headless = true;
        options.dataDir = dir.Path().string();
        InstallPlatformServices(*engine, options);
        InstallNullRenderer(*engine);
        // The box is 1 thick and centred at -0.5, so its top lies at height 0, where the player
        // starts.
        engine->CreateObject("Lantai").AddComponent<BoxCollider>(Vec3{60.f, 1.f, 60.f}, Vec3{0, -0.5f, 0});
        // Far from the doors the tests place, so a player who was moved to a door cannot be
        // mistaken for one who stayed.
        player = BuildPlayer(*engine, {-8.f, 0.f, -8.f}, 45.f);
        controls = BuildPlayerControls(*engine, player);
    }
    // The last argument is the direction of travel whose arrivals this door takes, not the one it
    // sends the player on. The destination scene is the same for every door made here.
    PlayerPindahSceneCollider& Door(Vec3 at, float yaw, Way receives) {
        GameObject& o = engine->CreateObject("Pintu");
        o.tag = "PindahScene";
        o.transform().SetPositionAndRotation(at, Quat::Euler(0, yaw, 0));
        auto& door = o.AddComponent<PlayerPindahSceneCollider>();
        door.namaScene = "Kota";
        door.posisiScenePlayer = receives;
        return door;
    }
    // Ties the player, the camera and the given doors together with a new HUD canvas. The doors
    // must exist by now, and the tests call this before the first frame, since the arrival is
    // checked right after that frame.
    PindahScenePlayer& Transfer(std::vector<PlayerPindahSceneCollider*> doors) {
        DoorTransferParts parts;
        parts.player = player.root;
        parts.hudRoot = Canvas::Create(*engine, "Hud").GetComponent<RectTransform>();
        parts.camera = controls.rig;
        parts.doors = std::move(doors);
        return AddDoorTransfer(*engine, parts);
    }
};

struct ArrivalCase {
    std::string name;
    float doorYaw;
    float cameraAngle;  // the orbit angle the camera gets
};

class DoorArrival : public ::testing::TestWithParam<ArrivalCase> {};

TEST_P(DoorArrival,
       the_player_stands_in_front_of_the_matching_door_facing_away_with_the_camera_turned_alike) {
    const ArrivalCase& c = GetParam();
    ASSERT_EQ(PlayerPindahSceneInstance::Instance, nullptr);
    DoorRoom room;
    // Stands in for the trip that led here: the carrier says the player is going in, so only a
    // door that receives that way may be used.
    room.engine->CreateObject("Pembawa").AddComponent<PlayerPindahSceneInstance>().sceneSekarang =
        Way::KeDalamRumah;
    // The first door receives the other way; the second is the one to arrive at.
    PlayerPindahSceneCollider& other = room.Door({-3.f, 1.f, 4.f}, 30.f, Way::KeLuarRumah);
    PlayerPindahSceneCollider& door = room.Door({5.f, 1.f, 7.f}, c.doorYaw, Way::KeDalamRumah);
    room.Transfer({&other, &door});
    room.engine->Frame(1.f / 60.f);

    const Transform& p = room.player.root->transform();
    const Vec3 forward = door.transform().forward();
    // With a door yaw of 90 the forward direction is +x, so the player should stand at x 5 + 2 = 7
    // and z 7. The door's origin is at height 1, which puts the player at 0, on the floor.
    EXPECT_NEAR(p.position().x, 5.f + kAhead * forward.x, 1e-3f);
    EXPECT_NEAR(p.position().z, 7.f + kAhead * forward.z, 1e-3f);
    EXPECT_NEAR(p.position().y, 1.f - kBelow, 0.02f);
    EXPECT_NEAR(Yaw(p), c.cameraAngle, 1e-2f) << "facing the door's way, away from it";
    // A positive product means the player looks along the line from the door to itself, so the
    // door is behind its back.
    EXPECT_GT(Vec3::Dot(p.forward(), p.position() - door.transform().position()), 0.f);
    EXPECT_NEAR(room.controls.rig->xAxis.value, c.cameraAngle, 1e-3f);
}

// The third case shows the signed range: a door turned by 270 degrees gives a camera angle of -90.
INSTANTIATE_TEST_SUITE_P(Headings, DoorArrival,
                         ::testing::Values(ArrivalCase{"door_along_world_forward", 0.f, 0.f},
                                           ArrivalCase{"door_facing_world_right", 90.f, 90.f},
                                           ArrivalCase{"door_facing_world_left", 270.f, -90.f},
                                           ArrivalCase{"door_facing_back_right", 135.f, 135.f}),
                         [](const ::testing::TestParamInfo<ArrivalCase>& info) { return info.param.name; });

TEST(DoorArrival, without_a_matching_door_or_a_carrier_the_player_keeps_the_scenes_position) {
    for (bool carrier : {true, false}) {
        // Also checked on the second pass: destroying the first room's engine must have cleared
        // the static pointer.
        ASSERT_EQ(PlayerPindahSceneInstance::Instance, nullptr);
        DoorRoom room;
        if (carrier) room.engine->CreateObject("Pembawa").AddComponent<PlayerPindahSceneInstance>();
        // Going out was recorded (the default); this door receives only those coming in.
        PlayerPindahSceneCollider& door = room.Door({5.f, 1.f, 7.f}, 90.f, Way::KeDalamRumah);
        room.Transfer({&door});
        // Taken before the first frame. Without a matching door nothing may write to the camera
        // axis, so the comparison below is exact.
        const float angle = room.controls.rig->xAxis.value;
        room.engine->Frame(1.f / 60.f);
        const Vec3 at = room.player.root->transform().position();
        EXPECT_NEAR(at.x, -8.f, 0.05f) << carrier;
        EXPECT_NEAR(at.z, -8.f, 0.05f) << carrier;
        EXPECT_EQ(room.controls.rig->xAxis.value, angle) << carrier;
    }
}

TEST(DoorCarrier, the_first_carrier_is_kept_across_scenes_and_a_later_copy_goes) {
    ASSERT_EQ(PlayerPindahSceneInstance::Instance, nullptr);
    DoorRoom room;
    GameObject& first = CreateDoorCarrier(*room.engine);
    PlayerPindahSceneInstance* kept = PlayerPindahSceneInstance::Instance;
    ASSERT_EQ(kept, first.GetComponent<PlayerPindahSceneInstance>());
    EXPECT_EQ(kept->sceneSekarang, Way::KeLuarRumah) << "a new game begins outside";
    // Set to something other than the starting value, so a carrier that was replaced or reset
    // during the load would show up.
    kept->sceneSekarang = Way::KeDalamRumah;
    // Building this scene makes a second carrier, as happens when a scene that contains one is
    // loaded again. The copy must go and leave the pointer, the count and the recorded direction
    // as they were.
    room.engine->RegisterScene("Lain", [](Engine& e) { CreateDoorCarrier(e); });
    room.engine->LoadScene("Lain");
    room.engine->Frame(1.f / 60.f);
    EXPECT_EQ(PlayerPindahSceneInstance::Instance, kept);
    EXPECT_EQ(room.engine->FindObjectsOfType<PlayerPindahSceneInstance>(true).size(), 1u);
    EXPECT_EQ(kept->sceneSekarang, Way::KeDalamRumah);
}

// The street's door: its doorstep volume carries the door.
PlayerPindahSceneCollider* StreetDoor(const Engine& engine) {
    // Picks the door by the scene it leads to; the result is null when there is none, so callers
    // assert it before use.
    for (auto* door : engine.FindObjectsOfType<PlayerPindahSceneCollider>())
        if (door->namaScene == "Rumah") return door;
    return nullptr;
}

// Puts the player down at a point without walking there. The controller is off while the position
// changes and starts again from the new place.
void StepOnto(GameObject& player, Vec3 at) {
    auto* controller = player.GetComponent<CharacterController>();
    controller->SetEnabled(false);
    player.transform().SetPosition(at);
    controller->SetEnabled(true);
}

TEST(DoorTransfer,
     standing_at_the_door_shows_the_enter_button_and_walking_off_hides_it_and_forgets_the_door) {
    StreetFixture f;
    PindahScenePlayer* transfer = f.engine.FindObjectOfType<PindahScenePlayer>();
    PlayerPindahSceneCollider* door = StreetDoor(f.engine);
    ASSERT_TRUE(transfer && door);
    GameObject& player = transfer->gameObject();
    EXPECT_FALSE(transfer->tombolMasuk->activeSelf()) << "arrived clear of the doorstep";
    StepOnto(player, door->transform().position());
    // Gives the doorstep volume a few frames to notice the player before the button is read.
    f.Run(0.2f);
    EXPECT_TRUE(transfer->tombolMasuk->activeSelf());
    EXPECT_EQ(transfer->colliderPindahScene(), &door->gameObject());
    // Six units out along the door's facing is clear of the doorstep, so the button must hide and
    // the remembered door must be dropped.
    StepOnto(player, door->transform().position() + door->transform().forward() * 6.f);
    f.Run(0.2f);
    EXPECT_FALSE(transfer->tombolMasuk->activeSelf());
    EXPECT_EQ(transfer->colliderPindahScene(), nullptr);
    // With no remembered door the action must do nothing, so the street is still the active scene
    // after more frames.
    transfer->PindahSceneAction();  // a late press, with no door
    f.Run(0.2f);
    EXPECT_EQ(f.engine.activeSceneName(), "Kota");
}

// What the store holds at the moment the loader is asked for the other scene.
struct Saved {
    bool seen = false;
    std::size_t pending = 99;
    float stamina = -1, liveStamina = -2;
    std::string clock, liveClock;
    float fuel = -1, liveFuel = -2;
};

TEST(DoorTransfer,
     going_in_and_out_keeps_stamina_clock_and_fuel_flushed_and_puts_the_player_at_the_matching_door) {
    StreetFixture f;
    PindahScenePlayer* transfer = f.engine.FindObjectOfType<PindahScenePlayer>();
    PlayerPindahSceneCollider* door = StreetDoor(f.engine);
    StaminaPlayer* stamina = f.engine.FindObjectOfType<StaminaPlayer>();
    WorldTime* clock = f.engine.FindObjectOfType<WorldTime>();
    ASSERT_TRUE(transfer && door && stamina && clock && f.tank);
    // Copied by value, because the door goes away with the street while these are still needed for
    // the checks after the return.
    const Vec3 doorAt = door->transform().position();
    const Vec3 doorForward = door->transform().forward();
    const Quat doorRotation = door->transform().rotation();
    f.Run(1.f);
    stamina->currentStamina = 42.5f;
    // Two days, 13 hours and 37 minutes. The clock keeps running, so the check further down
    // compares the text only as far as the minutes.
    clock->currentTime = *TimeSpan::Parse("2.13:37:00");
    f.tank->currentBensin = 33.f;
    StepOnto(transfer->gameObject(), doorAt);
    f.Run(0.2f);
    Saved saved;
    KeyValueStore& store = f.store;
    Button* masuk = transfer->tombolMasuk->GetComponent<Button>();
    // Added after the button's own handler, so it reads the store once that handler has saved and
    // while the street's objects still exist. Stored and live values are taken at the same moment
    // because stamina and the clock go on changing from frame to frame.
    masuk->onClick.AddListener([&] {
        saved.seen = true;
        saved.pending = store.PendingCount();
        saved.stamina = store.GetFloat(keys::kStaminaPlayer, -1);
        saved.liveStamina = stamina->currentStamina;
        saved.clock = store.GetString(keys::kSavedTime);
        saved.liveClock = clock->currentTime.ToString();
        saved.fuel = store.GetFloat(keys::kBensinMotor, -1);
        saved.liveFuel = f.tank->currentBensin;
    });
    ASSERT_TRUE(f.Tap("TombolMasuk"));
    // Without this, a tap that missed the listener would leave nothing but starting values to
    // compare.
    ASSERT_TRUE(saved.seen);
    EXPECT_EQ(saved.pending, 0u) << "flushed before the scene goes";
    EXPECT_EQ(saved.stamina, saved.liveStamina);
    EXPECT_NEAR(saved.stamina, 42.5f, 0.1f);
    EXPECT_EQ(saved.clock, saved.liveClock);
    EXPECT_EQ(saved.clock.substr(0, 7), "2.13:37");
    EXPECT_EQ(saved.fuel, 33.f);
    EXPECT_EQ(saved.liveFuel, 33.f);

    // Inside: the room's door is behind the player, the camera looks into the room.
    ASSERT_TRUE(test::RunUntilReal(f.engine, [&] { return f.engine.activeSceneName() == "Rumah"; }));
    f.Run(0.3f);
    ASSERT_NE(PlayerPindahSceneInstance::Instance, nullptr);
    EXPECT_EQ(PlayerPindahSceneInstance::Instance->sceneSekarang, Way::KeDalamRumah);
    // Looked up afresh: the street's components went with their scene, so the pointers taken at
    // the start must not be used from here on.
    PindahScenePlayer* inside = f.engine.FindObjectOfType<PindahScenePlayer>();
    ASSERT_NE(inside, nullptr);
    ASSERT_EQ(inside->colliderScripts.size(), 1u);
    const Transform& roomDoor = inside->colliderScripts[0]->transform();
    const Vec3 p = inside->transform().position();
    EXPECT_NEAR(p.x, roomDoor.position().x + kAhead * roomDoor.forward().x, 0.05f);
    EXPECT_NEAR(p.z, roomDoor.position().z + kAhead * roomDoor.forward().z, 0.05f);
    EXPECT_NEAR(inside->orbicamCamera->xAxis.value, 0.f, 0.5f) << "the room's door faces world forward";
    EXPECT_FALSE(inside->tombolMasuk->activeSelf());
    // The margin allows for stamina changing during the frames since the save; a reset to some
    // other starting value would fall outside it.
    EXPECT_NEAR(f.engine.FindObjectOfType<StaminaPlayer>()->currentStamina, 42.5f, 0.5f);
    // The room's clock goes on from the saved time.
    const double minutes =
        (f.engine.FindObjectOfType<WorldTime>()->currentTime - *TimeSpan::Parse(saved.clock)).TotalMinutes();
    // The room's clock may be at most two game minutes ahead of the saved time and not behind it,
    // so a clock that started over would fail.
    EXPECT_GE(minutes, 0.0);
    EXPECT_LE(minutes, 2.0);

    // Out again: no fuel in the room, so the tank's saved fuel stays as it was.
    StepOnto(inside->gameObject(), roomDoor.position());
    // Lets the room's doorstep notice the player, which brings up the button that is tapped next.
    f.Run(0.2f);
    ASSERT_TRUE(f.Tap("TombolMasuk"));
    EXPECT_EQ(f.store.PendingCount(), 0u);
    EXPECT_EQ(f.store.GetFloat(keys::kBensinMotor, -1), 33.f);
    ASSERT_TRUE(test::RunUntilReal(
        f.engine, [&] { return f.engine.activeSceneName() == "Kota"; }, 30.0));
    f.Run(0.1f);
    // The same carrier now records the way out, which is what selects the street door on arrival.
    EXPECT_EQ(PlayerPindahSceneInstance::Instance->sceneSekarang, Way::KeLuarRumah);
    PindahScenePlayer* outside = f.engine.FindObjectOfType<PindahScenePlayer>();
    ASSERT_NE(outside, nullptr);
    const Vec3 q = outside->transform().position();
    // Uses the position and facing copied before the trip, so the player has to come back to the
    // very door it went in by.
    EXPECT_NEAR(q.x, doorAt.x + kAhead * doorForward.x, 0.05f);
    EXPECT_NEAR(q.z, doorAt.z + kAhead * doorForward.z, 0.05f);
    EXPECT_LT(Quat::Angle(outside->transform().rotation(), doorRotation), 0.5f)
        << "facing away from the door";
    // The street door may face any way, so the expected angle is worked out from its forward
    // vector instead of being a fixed number as in the room.
    EXPECT_NEAR(outside->orbicamCamera->xAxis.value, PindahScenePlayer::DoorHeading(doorForward), 0.5f);
    // This tank was built anew with the street, so 33 can only have come back through the store.
    EXPECT_NEAR(f.engine.FindObjectOfType<BensinMotor>()->currentBensin, 33.f, 0.01f);
}

}  // namespace
}  // namespace narik
