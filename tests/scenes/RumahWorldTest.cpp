/*
 * Checks that the room continues the saved game time, writes it back and shows it in the window. A
 * small fixture registers the room and an empty scene on an engine with its own store, then enters
 * the room, so leaving and returning go through the engine's real scene loading. Times are read
 * either from the clock or from the store, which must tell the same story.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/StoreKeys.h"
#include "platform/app/CommandLine.h"
#include "platform/app/PlatformServices.h"
#include "platform/engine/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/rumah/RumahScene.h"
#include "support/TempDir.h"
#include "world/WorldLight.h"
#include "world/WorldTime.h"

namespace narik {
namespace {

// Eight of these frames make exactly one second, and a second is one minute on the room's clock.
constexpr float kFrame = 0.125f;

// The room scene registered as the game registers it, on a store of its own.
struct Room {
    test::TempDir dir{"narik-room-clock"};
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(3);
    KeyValueStore* store = nullptr;
    RumahRefs refs;

    explicit Room(const char* saved) {
        AppOptions options;
        options.headless = true;
        options.dataDir = dir.Path().string();
        InstallPlatformServices(*engine, options);
        InstallNullRenderer(*engine);
        store = &engine->services().Provide<KeyValueStore>(KeyValueStore::Open(dir.Path()));
        // The time is stored before the room is loaded, because its clock starts from the stored
        // value.
        store->SetString(keys::kSavedTime, saved);
        // The lambda refills the refs on each load, so they point at the current room after a
        // return. It holds the fixture's address, so a Room must not be moved once built.
        engine->RegisterScene("Rumah", [this](Engine& e) { refs = BuildRumah(e); });
        engine->RegisterScene("Kosong", [](Engine&) {});
        engine->LoadScene("Rumah");
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }
    WorldTime& clock() { return *refs.world.clock; }
};

float Brightness(Color c) { return c.r + c.g + c.b; }

TEST(RumahWorld, the_room_runs_the_saved_clock_at_the_streets_pace) {
    Room room("1.21:10:00");
    ASSERT_NE(room.refs.world.clock, nullptr);
    EXPECT_EQ(room.clock().currentTime, *TimeSpan::Parse("1.21:11:00"));
    EXPECT_FLOAT_EQ(room.clock().dayLength, 1440.f);
    // 32 frames of an eighth of a second move the clock from 21:11 to 21:15.
    room.Frames(8 * 4);  // four seconds, four minutes
    EXPECT_EQ(room.clock().currentTime, *TimeSpan::Parse("1.21:15:00"));
}

TEST(RumahWorld, sleeping_in_the_room_and_leaving_keeps_one_time) {
    Room room("22:59:00");
    // The first frame has made it 23:00, and eight hours more pass midnight, so the day count goes
    // from 0 to 1. The store is read with no frame between, so the jump must save at once.
    room.clock().AddHours(8);  // 23:00 + 8 h
    EXPECT_EQ(room.store->GetString(keys::kSavedTime), "1.07:00:00");
    room.Frames(8 * 3);
    // Three seconds have brought the clock to 07:03, and loading another scene must leave that in
    // the store.
    room.engine->LoadScene("Kosong");  // out through the door
    EXPECT_EQ(room.store->GetString(keys::kSavedTime), "1.07:03:00");
    room.engine->LoadScene("Rumah");  // and back in
    // The new clock takes up 07:03 and gains a minute on its first frame.
    room.Frames(1);
    EXPECT_EQ(room.clock().currentTime, *TimeSpan::Parse("1.07:04:00"));
}

TEST(RumahWorld, the_window_shows_the_time_of_day) {
    Room night("2.23:00:00");
    Room noon("2.12:00:00");
    ASSERT_NE(night.refs.windowGlass, nullptr);
    // Brightness is the plain sum of the three channels, and the night must stay under half of
    // noon's for the glass and for the light it casts.
    EXPECT_LT(Brightness(night.refs.windowGlass->color), 0.5f * Brightness(noon.refs.windowGlass->color));
    EXPECT_GT(night.refs.windowGlass->color.b, night.refs.windowGlass->color.r) << "a blue night outside";
    EXPECT_LT(Brightness(night.refs.windowLight->color), 0.5f * Brightness(noon.refs.windowLight->color));
}

}  // namespace
}  // namespace narik
