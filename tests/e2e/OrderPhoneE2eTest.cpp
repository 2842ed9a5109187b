#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "OrderSceneFixture.h"
#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "core/StoreKeys.h"
#include "orders/DistanceToPrice.h"
#include "orders/PathGPS.h"
#include "platform/engine/Format.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/AudioManager.h"
#include "support/TempDir.h"

namespace narik {
namespace {

using test::OrderSceneFixture;

// Metres from the point to the nearest road of the test town (0 on it).
float DistanceFromRoad(Vec3 p) {
    float best = 1e9f;
    for (int i = 0; i < order_test::kRoads; ++i) {
        const float c = order_test::kBlock * static_cast<float>(i);
        best = std::min({best, std::abs(p.x - c), std::abs(p.z - c)});
    }
    return std::max(0.f, best - order_test::kRoadWidth * 0.5f);
}

bool Shown(const Button* b) { return b && b->gameObject().activeSelf(); }

// Waits for the next order while online and returns when it arrived (game seconds).
double AwaitOrder(OrderSceneFixture& s) {
    EXPECT_TRUE(s.RunUntil([&] { return s.ui.orders->dapatOrderan; }, 15.f)) << "no order arrived";
    return s.now();
}

TEST(OrderPhone, going_online_through_the_phone_announces_the_status) {
    OrderSceneFixture s;
    Kiv_OrderManager& o = *s.ui.orders;
    EXPECT_FALSE(s.ui.phone->isOpened());
    s.OpenPhoneAndApp();
    EXPECT_TRUE(s.ui.phone->isOpened());
    EXPECT_NEAR(s.ui.phone->hpOutline->transform().localPosition().x, 0.f, 0.5f);
    EXPECT_NEAR(s.ui.phone->ojolApp->transform().localScale().x, 1.f, 1e-3f);
    EXPECT_NEAR(s.ui.phone->iconOjol->transform().localScale().x, 0.f, 1e-3f);

    s.Tap(*s.ui.statusButton);
    EXPECT_TRUE(o.statusAplikasi);
    EXPECT_EQ(s.ui.statusImage->color, (Color{0.f, 0.75f, 0.f, 1.f}));
    EXPECT_EQ(s.ui.statusText->text, "Ojol Online!\nKamu Bisa Mendapatkan\u00A0Orderan");
    s.Run(0.6f);
    EXPECT_NEAR(o.panelStatusAplikasi->transform().localScale().x, 1.f, 0.02f) << "the pop-up is up";
    s.Run(2.f);
    EXPECT_NEAR(o.panelStatusAplikasi->transform().localScale().x, 0.f, 1e-3f) << "and gone again";
    s.Frame();
    EXPECT_EQ(s.ui.statusButton->GetComponentInChildren<Text>()->text, "Online");

    s.Tap(*s.ui.statusButton);
    EXPECT_FALSE(o.statusAplikasi);
    EXPECT_EQ(s.ui.statusImage->color, (Color{0.75f, 0.f, 0.f, 1.f}));
    EXPECT_EQ(s.ui.statusText->text, "Ojol Offline!\nKamu Tidak Akan Mendapatkan\u00A0Orderan");
}

// What a player would notice of an order: the held flag, the customer standing in the street, the
// notification off its resting place above the screen, the "Notif" sound. Watched every frame, so an
// order that came and went unanswered within the wait is seen too.
struct OrderWatch {
    int framesWithOrder = 0;
    int notifs = 0;
    Event<std::string_view, bool>::Token token = 0;
    explicit OrderWatch(OrderSceneFixture& s) : s_(s) {
        token = AudioManager::instance->effectPlayed.Subscribe([this](std::string_view name, bool) {
            if (name == "Notif") ++notifs;
        });
    }
    ~OrderWatch() {
        if (AudioManager::instance) AudioManager::instance->effectPlayed.Unsubscribe(token);
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += s_.kFrame) {
            s_.Frame();
            const Kiv_OrderManager& o = *s_.ui.orders;
            const bool popUpMoved =
                s_.ui.popUp->transform().localPosition().y < AnimasiHP::kPopUpHiddenY - 1e-3f;
            if (o.dapatOrderan || o.customer->activeSelf() || popUpMoved) ++framesWithOrder;
        }
    }

  private:
    OrderSceneFixture& s_;
};

TEST(OrderPhone, offline_no_order_ever_arrives_and_online_the_next_check_brings_one) {
    OrderSceneFixture s;
    s.ui.orders->getOrderanPersentage = 100.f;
    s.ui.orders->durasiDapatOrderan = 0.f;  // an order that did come would be gone a second later
    {
        OrderWatch watch(s);
        watch.Run(40.f);
        EXPECT_EQ(watch.framesWithOrder, 0) << "an order came while offline";
        EXPECT_EQ(watch.notifs, 0);
    }
    s.OpenPhoneAndApp();
    s.Tap(*s.ui.statusButton);
    AwaitOrder(s);
    EXPECT_LE(s.now(), 40.f + 2.2f + 10.f + 0.1f) << "within one check interval";
}

// Every transition of the order's state table, driven through the phone's buttons.
TEST(OrderPhone, offer_countdown_accept_cancel_deliver_and_finish_through_the_buttons) {
    OrderSceneFixture s;
    Kiv_OrderManager& o = *s.ui.orders;
    o.getOrderanPersentage = 100.f;
    s.OpenPhoneAndApp();
    s.Tap(*s.ui.statusButton);

    // Offered: the notification drops in, the order screen shows the order, the countdown runs
    // 5…0 and the order is dropped one second after 0, with no counter touched.
    const double arrived = AwaitOrder(s);
    EXPECT_TRUE(o.customer->activeSelf());
    EXPECT_TRUE(o.orderanButton->interactable);
    EXPECT_TRUE(s.ui.phone->bgOrderan->gameObject().activeSelf());
    EXPECT_TRUE(Shown(s.ui.terima));
    EXPECT_TRUE(Shown(s.ui.tolak));
    EXPECT_NE(s.ui.namaPenumpang->text, "-");
    std::vector<std::string> shown;
    double dropped = -1;
    for (float t = 0; t < 8.f && dropped < 0; t += s.kFrame) {
        if (shown.empty() || shown.back() != s.ui.countdown->text) shown.push_back(s.ui.countdown->text);
        s.Frame();
        if (!o.dapatOrderan) dropped = s.now();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_NEAR(dropped - arrived, 6.0, 0.05);
    EXPECT_FALSE(o.customer->activeSelf());
    EXPECT_FALSE(o.orderanButton->interactable);
    EXPECT_FALSE(s.ui.phone->bgOrderan->gameObject().activeSelf()) << "back on the profile";
    EXPECT_EQ(s.Stored(keys::kTotalOrder), 0);

    // Offered → rejected with the button.
    AwaitOrder(s);
    s.Run(0.3f);
    s.Tap(*s.ui.tolak);
    EXPECT_FALSE(o.dapatOrderan);
    EXPECT_EQ(s.Stored(keys::kTotalOrder), 0);

    // Offered → To pick-up: the route line and the bar come the same frame, the marker on the left.
    AwaitOrder(s);
    s.Run(0.3f);  // the fare is in after an eighth of a second
    EXPECT_GT(s.ui.fare->price, 0.f);
    EXPECT_EQ(s.ui.harga->text, format::General(s.ui.fare->price));
    const std::string countdownAtAccept = s.ui.countdown->text;
    s.Tap(*s.ui.terima);
    EXPECT_TRUE(o.orderanDiterima);
    EXPECT_FALSE(Shown(s.ui.terima));
    EXPECT_FALSE(Shown(s.ui.tolak));
    EXPECT_TRUE(Shown(s.ui.batalkan));
    ASSERT_GT(s.ui.routeLine->positionCount(), 1);
    EXPECT_TRUE(s.ui.progressBar->gameObject().activeSelf());
    EXPECT_NEAR(s.ui.progressMarker->transform().localPosition().x, -0.5f * s.ui.progressBar->rect().width,
                1.f)
        << "the marker starts at the bar's left end";
    const NavMeshPath& path = s.ui.gps->path;
    EXPECT_NEAR(s.ui.routeLine->GetPosition(0).y, path.corners.front().y + 20.f, 1e-3f);
    EXPECT_LT(Vec3::Distance(path.corners.back(), o.customer->transform().position()), 5.f)
        << "the first leg leads to the customer";
    s.Run(7.f);
    EXPECT_EQ(s.ui.countdown->text, countdownAtAccept) << "accepting stopped the countdown";
    EXPECT_TRUE(o.dapatOrderan);

    // To pick-up → cancel, first thought better of, then confirmed.
    s.Tap(*s.ui.batalkan);
    EXPECT_TRUE(o.panelBatalkan->activeSelf());
    s.Tap(*s.ui.batalTidak);
    EXPECT_FALSE(o.panelBatalkan->activeSelf());
    EXPECT_TRUE(o.orderanDiterima);
    s.Tap(*s.ui.batalkan);
    s.Tap(*s.ui.batalYa);
    EXPECT_FALSE(o.dapatOrderan);
    EXPECT_FALSE(o.orderanDiterima);
    EXPECT_EQ(s.Stored(keys::kTotalOrder), 1);
    EXPECT_EQ(s.Stored(keys::kOrderBatal), 1);
    EXPECT_EQ(s.Stored(keys::kOrderSelesai), 0);
    EXPECT_EQ(s.ui.totalOrder->text, "1");
    EXPECT_EQ(s.ui.orderBatal->text, "1");
    EXPECT_EQ(GameManager::Instance->Money(), 50000) << "a cancelled ride pays nothing";
    EXPECT_TRUE(Shown(s.ui.terima));
    EXPECT_FALSE(Shown(s.ui.batalkan));
    EXPECT_EQ(s.ui.routeLine->positionCount(), 0);
    EXPECT_FALSE(s.ui.progressBar->gameObject().activeSelf());

    // Offered → To pick-up → Riding → Delivered → finished.
    AwaitOrder(s);
    s.Run(0.3f);
    s.Tap(*s.ui.terima);
    o.npcDiMotor = true;  // the customer boards
    s.Frame();
    EXPECT_TRUE(o.tujuanCustomer->activeSelf()) << "the destination shows once the customer is aboard";
    EXPECT_EQ(s.ui.gps->destination, &o.tujuanCustomer->transform());
    s.Run(0.6f);
    EXPECT_LT(Vec3::Distance(s.ui.gps->path.corners.back(), o.tujuanCustomer->transform().position()), 5.f)
        << "the second leg leads to the destination";
    const float fare = s.ui.fare->price;
    s.Tap(*s.ui.homeButton);  // put the phone away: delivery brings it back
    s.Run(1.2f);
    EXPECT_FALSE(s.ui.phone->isOpened());

    o.OrderanSelesai();  // the customer reaches the destination
    EXPECT_TRUE(s.ui.phone->isOpened());
    EXPECT_FALSE(o.orderanDiterima);
    EXPECT_TRUE(o.dapatOrderan);
    EXPECT_FALSE(o.customer->activeSelf());
    EXPECT_TRUE(Shown(s.ui.selesaikan));
    EXPECT_FALSE(Shown(s.ui.terima));
    EXPECT_FALSE(Shown(s.ui.batalkan));
    s.Run(1.2f);
    EXPECT_NEAR(s.ui.phone->hpOutline->transform().localPosition().x, 0.f, 0.5f);
    s.Tap(*s.ui.selesaikan);
    const int paid = 50000 + format::TruncateToInt(fare);
    EXPECT_EQ(GameManager::Instance->Money(), paid);
    EXPECT_EQ(s.Stored(keys::kSaldo), paid);
    EXPECT_EQ(s.Stored(keys::kTotalOrder), 2);
    EXPECT_EQ(s.Stored(keys::kOrderSelesai), 1);
    EXPECT_EQ(s.Stored(keys::kOrderBatal), 1);
    EXPECT_EQ(s.Stored(keys::kJumlahHistory), 1);
    EXPECT_EQ(s.ui.saldoProfile->text, "Rp. " + std::to_string(paid));
    EXPECT_EQ(s.ui.hudSaldo->text, "Saldo: " + GameManager::ConvertStringMoney(paid));
    EXPECT_EQ(s.ui.saldoHp->text, GameManager::ConvertStringMoney(paid));
    EXPECT_EQ(s.ui.orderSelesai->text, "1");
    EXPECT_EQ(s.ui.totalOrder->text, "2");
    EXPECT_FALSE(o.dapatOrderan);
    EXPECT_FALSE(Shown(s.ui.selesaikan));
    EXPECT_TRUE(Shown(s.ui.terima));
}

// While an order is held, in each of its four states, the checks produce nothing: the destination
// would be drawn again by a second order.
TEST(OrderPhone, no_second_order_arrives_while_one_is_held) {
    OrderSceneFixture s;
    Kiv_OrderManager& o = *s.ui.orders;
    o.getOrderanPersentage = 100.f;
    o.minCheckInterval = 0.25f;
    o.maxCheckInterval = 0.5f;
    o.durasiDapatOrderan = 30.f;  // a long offer, so the checks have time to try
    s.OpenPhoneAndApp();
    s.Tap(*s.ui.statusButton);
    AwaitOrder(s);
    const Vec3 destination = o.tujuanCustomer->transform().position();
    auto unchanged = [&] { return o.tujuanCustomer->transform().position() == destination; };
    s.Run(5.f);
    EXPECT_TRUE(unchanged()) << "offered";
    s.Tap(*s.ui.terima);
    s.Run(5.f);
    EXPECT_TRUE(unchanged()) << "to pick-up";
    o.npcDiMotor = true;
    s.Run(5.f);
    EXPECT_TRUE(unchanged()) << "riding";
    o.OrderanSelesai();
    s.Tap(*s.ui.statusButton);  // offline and online again changes nothing for a held order
    s.Tap(*s.ui.statusButton);
    s.Run(5.f);
    EXPECT_TRUE(unchanged()) << "delivered";
    EXPECT_TRUE(o.dapatOrderan);
}

TEST(OrderPhone, pick_ups_lie_on_the_road_and_destinations_off_it_with_area_names) {
    OrderSceneFixture s;
    Kiv_OrderManager& o = *s.ui.orders;
    ASSERT_FALSE(o.navTriangulation().vertices.empty());
    PhysicsWorld& physics = *s.engine.service<PhysicsWorld>();
    std::set<std::string> names(std::begin(order_test::kAreaNames), std::end(order_test::kAreaNames));
    for (int i = 0; i < 40; ++i) {
        const Vec3 pickUp = o.CustomerRandomPos(3.f);
        EXPECT_LT(DistanceFromRoad(pickUp), 0.6f) << "customers wait on the road";
        EXPECT_NEAR(pickUp.y, 3.1f, 0.15f) << "3 m above the mesh";
        RaycastHit hit;
        const Vec3 destination = o.TujuanCustomerRandomPos(0.f);
        ASSERT_TRUE(physics.Raycast(destination + Vec3{0, 2, 0}, {0, -1, 0}, hit, 5.f, layers::kAll,
                                    QueryTriggerInteraction::Ignore));
        EXPECT_NE(hit.collider->gameObject().layer, layers::kJalanan) << "destinations are off the road";
    }
    o.customer->transform().SetPosition({50, 3, 0});
    o.tujuanCustomer->transform().SetPosition({150, 0, 150});
    o.CheckAreas();
    EXPECT_TRUE(names.count(s.ui.dari->text));
    EXPECT_EQ(s.ui.dari->text, "Pasar Baru");
    EXPECT_EQ(s.ui.tujuan->text, "Kampung Melayu");
}

TEST(OrderPhone, a_mesh_of_road_alone_still_yields_a_destination) {
    OrderSceneFixture s;
    Kiv_OrderManager& o = *s.ui.orders;
    // Road laid under the whole town: every vertex of the mesh now touches the road layer.
    GameObject& everywhere = s.engine.CreateObject("JalanSemua");
    everywhere.layer = layers::kJalanan;
    everywhere.transform().SetPosition({100, -0.25f, 100});
    everywhere.AddComponent<BoxCollider>(Vec3{400, 1.f, 400});
    s.Frame();
    LogCapture log;
    const Vec3 destination = o.TujuanCustomerRandomPos(0.f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no destination off the road"));
    EXPECT_LT(destination.y, 1.f);
    EXPECT_GT(destination.x, -10.f);
    EXPECT_LT(destination.x, 210.f);
}

TEST(OrderPhone, the_minimap_camera_follows_the_player_turned_with_the_view) {
    OrderSceneFixture s;
    Transform& player = *s.ui.gps->player;
    Transform& map = *s.ui.gps->minimapCam;
    Transform& view = *s.ui.gps->mainCam;
    const float height = map.position().y;
    player.SetPosition({120.f, 0.f, 37.f});
    view.SetRotation(Quat::Euler({20.f, 75.f, 0.f}));
    s.Frame();
    EXPECT_NEAR(map.position().x, 120.f, 1e-3f);
    EXPECT_NEAR(map.position().z, 37.f, 1e-3f);
    EXPECT_FLOAT_EQ(map.position().y, height);
    const Vec3 e = map.eulerAngles();
    EXPECT_NEAR(e.x, 90.f, 0.05f);
    EXPECT_NEAR(map.forward().y, -1.f, 1e-4f) << "looking straight down";
    EXPECT_NEAR(Vec3::Dot(map.up(), Vec3::ProjectOnPlane(view.forward(), {0, 1, 0}).Normalized()), 1.f, 1e-3f)
        << "the map's top is where the player looks";
}

TEST(OrderCli, a_headless_run_on_a_fresh_data_dir_stores_the_starting_bonus) {
    test::TempDir dir;
    const std::string cmd = std::string(NARIK_BINARY) +
                            " --headless --scene OrderTest --seconds 5 --data-dir " + dir.Path().string() +
                            " > " + (dir.Path() / "log.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto store = KeyValueStore::Open(dir.Path());
    EXPECT_EQ(store->GetInt(keys::kSaldo, -1), 50000);
    EXPECT_EQ(store->GetInt(keys::kTambahSaldo, -1), 1);
    EXPECT_EQ(store->GetInt(keys::kPreAlphaUser, -1), 1);
}

}  // namespace
}  // namespace narik

namespace narik {
namespace {

// The guidance re-plans from the rider the moment an order is accepted; an accept between the offer's
// route and its pricing must still price the pick-up -> destination route, not the rider's way there.
TEST(OrderPhone, an_accept_while_the_offer_is_being_priced_still_prices_the_pick_up_to_destination_route) {
    for (const float acceptAfter : {0.07f, 0.1f}) {
        test::OrderSceneFixture s;
        Kiv_OrderManager& o = *s.ui.orders;
        o.getOrderanPersentage = 100.f;
        s.OpenPhoneAndApp();
        s.Tap(*s.ui.statusButton);
        const double offered = AwaitOrder(s);
        s.RunUntil([&] { return s.now() >= offered + acceptAfter; }, 1.f);
        s.Tap(*s.ui.terima);
        ASSERT_TRUE(o.orderanDiterima);
        s.Run(0.3f);

        NavMeshPath ride;
        s.ui.gps->CalculatePathToDistance(o.customer->transform().position(),
                                          o.tujuanCustomer->transform().position(), ride);
        const float rideMetres = DistanceToPrice::CalculatePathLength(ride);
        ASSERT_GT(rideMetres, 50.f);
        EXPECT_NEAR(s.ui.fare->pathLength, rideMetres, 0.5f)
            << "accepted " << acceptAfter << " s after the offer";
        EXPECT_EQ(s.ui.fare->price, s.ui.fare->PriceFor(rideMetres))
            << "accepted " << acceptAfter << " s after";
    }
}

// The order check as the street has it, untouched by any test: a 10% chance every 3 to 10 s, the
// customer within 200 m of the phone on the "Jalanan" area, 5 s to accept.
TEST(OrderPhone, the_street_keeps_the_order_checks_own_defaults) {
    OrderSceneFixture s;
    const Kiv_OrderManager& o = *s.ui.orders;
    EXPECT_FLOAT_EQ(o.getOrderanPersentage, 10.f);
    EXPECT_FLOAT_EQ(o.minCheckInterval, 3.f);
    EXPECT_FLOAT_EQ(o.maxCheckInterval, 10.f);
    EXPECT_FLOAT_EQ(o.spawnCustomerRadius, 200.f);
    EXPECT_FLOAT_EQ(o.durasiDapatOrderan, 5.f);
    EXPECT_EQ(o.namaAreaNavMesh, "Jalanan");
}

// With the default chance, an online idle driver gets an order at about one check in ten, each
// check 3 to 10 s after the last: twenty minutes of checks, rejecting every offer at once.
TEST(OrderPhone, with_the_defaults_about_one_check_in_ten_brings_an_order) {
    OrderSceneFixture s;
    Kiv_OrderManager& o = *s.ui.orders;
    o.TombolStatusAplikasi();
    constexpr float kStep = 0.05f;  // coarse frames: the checks are seconds apart
    int offers = 0;
    double last = s.now(), shortest = 1e9;
    for (float t = 0; t < 1200.f; t += kStep) {
        s.engine.Frame(kStep);
        if (!o.dapatOrderan) continue;
        ++offers;
        shortest = std::min(shortest, s.now() - last);
        last = s.now();
        o.TolakOrderan();
    }
    // About 185 checks (6.5 s apart on average): 18.5 offers expected; 6..32 is three sigma.
    EXPECT_GE(offers, 6);
    EXPECT_LE(offers, 32);
    EXPECT_GE(shortest, 3.f - kStep) << "no two offers closer than the shortest check interval";
}

// The sounds a player hears along an order, by the names the sound list has.
TEST(OrderPhone, an_order_arrives_with_notif_and_is_paid_with_getmoney_both_at_their_own_pitch) {
    OrderSceneFixture s;
    Kiv_OrderManager& o = *s.ui.orders;
    o.getOrderanPersentage = 100.f;
    std::vector<std::pair<std::string, bool>> heard;
    const auto token =
        AudioManager::instance->effectPlayed.Subscribe([&heard](std::string_view name, bool randomPitch) {
            if (name != "ButtonClick") heard.emplace_back(name, randomPitch);
        });
    o.TombolStatusAplikasi();
    AwaitOrder(s);
    s.Frame();
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{"Notif", false}}));
    o.TerimaOrderan();
    s.Run(0.3f);
    o.OrderanSelesai();
    s.Run(1.2f);
    heard.clear();
    s.Tap(*s.ui.selesaikan);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{"GetMoney", false}}));
    AudioManager::instance->effectPlayed.Unsubscribe(token);
}

}  // namespace
}  // namespace narik

namespace narik {
namespace {

// The order card tells the truth at every step: no placeholders on an offer's first frame, a title
// for each state, the countdown only while the offer waits, and what the finished ride earned.
TEST(OrderPhone, the_order_card_shows_each_state_of_the_order_and_what_the_ride_earned) {
    test::OrderSceneFixture s;
    Kiv_OrderManager& o = *s.ui.orders;
    const PhoneLayout::App& card = s.ui.app;
    o.getOrderanPersentage = 100.f;
    s.OpenPhoneAndApp();
    s.Tap(*s.ui.statusButton);
    EXPECT_EQ(card.orderTitle->text, "Belum Ada Orderan");
    EXPECT_FALSE(card.orderDetails->activeSelf());

    AwaitOrder(s);
    EXPECT_EQ(card.orderTitle->text, "Orderan Baru");
    EXPECT_TRUE(card.countdownBadge->activeSelf());
    EXPECT_FALSE(card.orderDetails->activeSelf()) << "not priced yet: no '-' and 'Rp 0' on the card";
    EXPECT_TRUE(card.pricingNote->activeSelf());
    s.Run(0.3f);
    ASSERT_TRUE(card.orderDetails->activeSelf());
    EXPECT_FALSE(card.pricingNote->activeSelf());
    EXPECT_NE(s.ui.namaPenumpang->text, "-");
    EXPECT_NE(s.ui.harga->text, "0");
    const std::string priced = s.ui.harga->text;
    s.Run(1.f);
    EXPECT_EQ(s.ui.harga->text, priced) << "the offer does not change under the player";

    s.Tap(*s.ui.terima);
    s.Frame();
    EXPECT_EQ(card.orderTitle->text, "Menuju Penumpang");
    EXPECT_FALSE(card.countdownBadge->activeSelf());
    o.npcDiMotor = true;
    s.Frame();
    EXPECT_EQ(card.orderTitle->text, "Penumpang Naik");
    o.npcDiMotor = false;
    o.OrderanSelesai();
    s.Frame();
    EXPECT_EQ(card.orderTitle->text, "Sampai Tujuan");
    EXPECT_FALSE(card.countdownBadge->activeSelf());

    s.Run(1.2f);
    const int fare = format::TruncateToInt(s.ui.fare->price);
    s.Tap(*s.ui.selesaikan);
    ASSERT_TRUE(card.finishCard->activeSelf());
    EXPECT_TRUE(card.finishCard->activeInHierarchy()) << "over the screen the finish leaves up";
    EXPECT_EQ(card.finishFare->text, "+" + GameManager::ConvertStringMoney(fare));
    const int stars = s.Stored("rating_customer0");
    EXPECT_GE(stars, 1);
    EXPECT_FLOAT_EQ(card.finishStars->fillAmount, stars / 5.f);
    EXPECT_GT(card.finishReview->text.size(), 4u);
    s.Run(4.5f);
    EXPECT_FALSE(card.finishCard->activeSelf()) << "shown for a moment";
}

}  // namespace
}  // namespace narik
