#include <gtest/gtest.h>

#include <string>

#include "bot/DriverBot.h"
#include "core/GameManager.h"
#include "core/StoreKeys.h"
#include "orders/DistanceToPrice.h"
#include "orders/HistoryPrefabCustomer.h"
#include "orders/Kiv_OrderManager.h"
#include "orders/NPCNaikMotor.h"
#include "orders/RandomizeNPCChar.h"
#include "orders/RideRating.h"
#include "platform/app/CommandLine.h"
#include "platform/app/PlatformServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/data/ReviewTexts.h"
#include "tests/support/TempDir.h"
#include "traffic/NPCSpawner.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;
// A run of the street whose first order the driver bot rides through without getting stuck.
constexpr std::uint64_t kSeed = 5;

// What the finished ride looked like just before the finish button, for the rating to be checked.
struct Delivered {
    bool seen = false;
    std::string customer;
    float rideTime = 0.f, crashScore = 0.f, km = 0.f, price = 0.f;
    int money = 0;
    Vec3 destination{};
};

// The whole ride through the real game, headless: the street scene with every service, the driver
// bot playing through the phone's buttons and the riding axes only (online, accept, ride the GPS
// route to the customer, stop, ride on to the destination, stop, finish).
TEST(CustomerRideEndToEnd, a_whole_ride_is_paid_counted_rated_from_its_real_time_and_listed_on_top) {
    test::TempDir dir("narik-customer-ride");
    Engine engine(kSeed);
    KeyValueStore& store = engine.services().Provide<KeyValueStore>(KeyValueStore::Open(dir.Path()));
    AppOptions options;
    options.headless = true;
    options.dataDir = dir.Path().string();
    InstallPlatformServices(engine, options);
    RegisterGameScenes(engine);
    ASSERT_TRUE(engine.LoadScene("Kota"));
    DriverBot::Install(engine);
    engine.Frame(kFrame);
    Kiv_OrderManager* orders = engine.FindObjectOfType<Kiv_OrderManager>();
    NPCSpawner* spawner = engine.FindObjectOfType<NPCSpawner>();
    ASSERT_NE(orders, nullptr);
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(GameManager::Instance, nullptr);

    bool boarded = false;
    float aboardSeconds = 0.f;
    Delivered delivered;
    for (float t = 0; t < 400.f && store.GetInt(keys::kJumlahHistory, 0) == 0; t += kFrame) {
        engine.Frame(kFrame);
        if (NPCNaikMotor::npcOnMotor) {
            boarded = true;
            aboardSeconds += kFrame;
            EXPECT_TRUE(orders->orderanDiterima) << "aboard only on an accepted order";
        }
        const bool waitingForFinish = orders->dapatOrderan && !orders->orderanDiterima && boarded;
        if (waitingForFinish && !delivered.seen) {
            delivered.seen = true;
            delivered.customer = orders->randomNPC->current()->nama;
            delivered.rideTime = orders->d_DeliveryTime;
            delivered.crashScore = orders->d_CrashingScore;
            delivered.km = orders->distanceToPrice->jarakInKm;
            delivered.price = orders->distanceToPrice->price;
            delivered.money = GameManager::Instance->Money();
            delivered.destination = orders->tujuanCustomer->transform().position();
            EXPECT_FALSE(orders->customer->activeSelf()) << "the customer got off";
            EXPECT_FALSE(orders->tujuanCustomer->activeSelf());
            ASSERT_FALSE(spawner->spawnedNPCs().empty());
            const GameObject& copy = *spawner->spawnedNPCs().back();
            // At the destination, or on the nearest pavement when the destination lies off the
            // pedestrians' ground (a yard): the spawner's step reach is 25 m.
            EXPECT_LT(Vec3::Distance(copy.transform().position(), delivered.destination), 25.f)
                << "a pedestrian of the same character stands at the destination";
        }
    }
    ASSERT_TRUE(boarded) << "the customer got on";
    ASSERT_TRUE(delivered.seen) << "the customer was delivered";
    ASSERT_EQ(store.GetInt(keys::kJumlahHistory, 0), 1) << "the finish button was pressed";

    // Paid and counted.
    const int fare = format::TruncateToInt(delivered.price);
    EXPECT_GT(fare, 0);
    EXPECT_EQ(GameManager::Instance->Money(), delivered.money + fare);
    EXPECT_EQ(store.GetInt(keys::kSaldo), delivered.money + fare);
    EXPECT_EQ(store.GetInt(keys::kTotalOrder), 1);
    EXPECT_EQ(store.GetInt(keys::kOrderSelesai), 1);
    EXPECT_EQ(store.GetInt(keys::kOrderBatal), 0);

    // Rated from the ride as it went: the time aboard and the crash score of the ride.
    EXPECT_NEAR(delivered.rideTime, aboardSeconds, 0.1f);
    const int stars = rating::RideStars(rating::TimeRating(delivered.km, delivered.rideTime),
                                        rating::CrashRating(delivered.crashScore));
    EXPECT_EQ(store.GetString("nama_customer0"), delivered.customer);
    EXPECT_EQ(store.GetString("harga_customer0"), std::to_string(fare));
    EXPECT_EQ(store.GetInt("rating_customer0"), stars);
    const auto reviews = scenes::ReviewTexts()[static_cast<std::size_t>(stars - 1)].review;
    EXPECT_NE(std::find(reviews.begin(), reviews.end(), store.GetString("review_customer0")), reviews.end());
    EXPECT_FLOAT_EQ(orders->d_CrashingScore, rating::kFullCrashingScore) << "ready for the next ride";

    // The phone's history shows it on top, and the profile's stars its rating.
    ASSERT_NE(orders->kontenHistory, nullptr);
    ASSERT_GE(orders->kontenHistory->transform().childCount(), 1);
    auto* top = orders->kontenHistory->transform()
                    .children()
                    .front()
                    ->gameObject()
                    .GetComponent<HistoryPrefabCustomer>();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->historyIndex, 0);
    EXPECT_EQ(top->namaCustomer->text, delivered.customer);
    EXPECT_EQ(top->hargaCustomer->text, std::to_string(fare));
    EXPECT_EQ(top->ratingStarCustomer, stars);
    EXPECT_FLOAT_EQ(orders->starFilling->fillAmount, rating::AverageStarFill(stars, 1));
    std::printf("ride: %s, %.2f km in %.1f s, crash score %.0f, %d stars, Rp %d\n",
                delivered.customer.c_str(), delivered.km, delivered.rideTime, delivered.crashScore, stars,
                fare);
}

}  // namespace
}  // namespace narik
