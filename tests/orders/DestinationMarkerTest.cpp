/*
 * Loads the real street scene with headless platform services and follows the destination marker
 * through an order's states. The order manager is driven directly, with no riding: offer, reject,
 * offer again, accept, board, cancel. Frames run after each change before the marker's active
 * state is read.
 */
#include <gtest/gtest.h>

#include "orders/Kiv_OrderManager.h"
#include "platform/app/CommandLine.h"
#include "platform/app/PlatformServices.h"
#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/GameScenes.h"
#include "tests/support/TempDir.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;

// The destination's trigger pays a delivery, so its marker may stand in the street only while a
// customer is aboard: a waiting customer who wandered into it must never be "delivered".
TEST(DestinationMarker, stands_only_while_the_customer_is_aboard_in_the_real_street) {
    test::TempDir dir("narik-destination-marker");
    Engine engine(1);
    // Opened in the temporary directory, so the orders cancelled here do not touch a player's
    // saved data.
    engine.services().Provide<KeyValueStore>(KeyValueStore::Open(dir.Path()));
    AppOptions options;
    options.headless = true;
    options.dataDir = dir.Path().string();
    InstallPlatformServices(engine, options);
    RegisterGameScenes(engine);
    ASSERT_TRUE(engine.LoadScene("Kota"));
    engine.Frame(kFrame);
    Kiv_OrderManager* orders = engine.FindObjectOfType<Kiv_OrderManager>();
    ASSERT_NE(orders, nullptr);
    GameObject* marker = orders->tujuanCustomer;
    ASSERT_NE(marker, nullptr);
    auto run = [&](float seconds) {
        for (float t = 0; t < seconds; t += kFrame) engine.Frame(kFrame);
    };

    EXPECT_FALSE(marker->activeSelf()) << "at start";
    orders->DapatOrderan();
    run(0.5f);
    EXPECT_FALSE(marker->activeSelf()) << "offered";
    orders->TolakOrderan();
    run(0.5f);
    EXPECT_FALSE(marker->activeSelf()) << "rejected";

    orders->DapatOrderan();
    run(0.5f);
    orders->TerimaOrderan();
    run(0.5f);
    EXPECT_FALSE(marker->activeSelf()) << "heading to the customer";
    // Stands in for a real boarding, so the marker has to follow this flag within about 0.1 s of
    // frames.
    orders->npcDiMotor = true;
    run(0.1f);
    EXPECT_TRUE(marker->activeSelf()) << "customer aboard";
    // Lowered by hand, as it was raised, before the cancel; the last check therefore covers both
    // steps together.
    orders->npcDiMotor = false;
    orders->BatalkanOrderan();
    run(0.5f);
    EXPECT_FALSE(marker->activeSelf()) << "cancelled";
}

}  // namespace
}  // namespace narik
