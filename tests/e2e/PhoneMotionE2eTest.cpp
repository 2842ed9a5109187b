#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "OrderSceneFixture.h"
#include "orders/PathGPS.h"
#include "platform/engine/Transform.h"

namespace narik {
namespace {

using test::OrderSceneFixture;

// The in-out back curve: a short wind-up, the move, a small overshoot, with the classic 1.70158
// scaled by 1.525 for the two halves.
float InOutBack(float t) {
    const float c = 1.70158f * 1.525f;
    t = std::clamp(t, 0.f, 1.f);
    if (t < 0.5f) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
    const float u = 2 * t - 2;
    return (u * u * ((c + 1) * u + c) + 2) / 2;
}

float PopUpY(const OrderSceneFixture& s) { return s.ui.popUp->transform().localPosition().y; }
float PhoneX(const OrderSceneFixture& s) { return s.ui.body.outline->transform().localPosition().x; }
// Put away, the phone sits at least 500 to the side of its open place (the scene may push it further)
// and wholly past the screen's right edge, where it covers no control.
float PutAway(const OrderSceneFixture& s) {
    EXPECT_GE(s.ui.phone->putAwayX, 500.f);
    EXPECT_GE(s.ui.body.outline->screenRect().x, static_cast<float>(s.input.screenWidth()) - 0.5f)
        << "put away, no part of the phone is on the screen";
    return s.ui.phone->putAwayX;
}

// The order notification drops from 250 above its place to 0 in one second, stays there a second
// and a half, and rises back to 250 in another second; the phone body stays put away at 500.
TEST(PhoneMotion, the_order_notification_drops_in_for_one_second_stays_one_and_a_half_and_rises_in_one) {
    OrderSceneFixture s;
    Kiv_OrderManager& o = *s.ui.orders;
    o.getOrderanPersentage = 100.f;
    o.durasiDapatOrderan = 30.f;
    EXPECT_FLOAT_EQ(PopUpY(s), 250.f) << "hidden above its place";
    EXPECT_FLOAT_EQ(PhoneX(s), PutAway(s)) << "put away to the side";
    o.TombolStatusAplikasi();
    ASSERT_TRUE(s.RunUntil([&] { return o.dapatOrderan; }, 15.f));
    const double arrived = s.now();
    auto at = [&](double seconds) {
        s.RunUntil([&] { return s.now() >= arrived + seconds; }, 10.f);
        return PopUpY(s);
    };
    struct Sample {
        double t;
        float low, high;
    };
    const Sample samples[] = {
        {0.5, 10.f, 240.f},    // on its way down
        {1.05, 0.f, 0.5f},     // in place after one second
        {2.4, 0.f, 0.5f},      // still in place
        {3.0, 10.f, 240.f},    // on its way back up
        {3.55, 249.5f, 250.f}  // gone again three and a half seconds after it came
    };
    for (const Sample& sample : samples) {
        const float y = at(sample.t);
        EXPECT_GE(y, sample.low) << sample.t << " s after the order";
        EXPECT_LE(y, sample.high) << sample.t << " s after the order";
    }
    EXPECT_FLOAT_EQ(PhoneX(s), PutAway(s)) << "an order does not bring the phone out";
    EXPECT_TRUE(s.ui.app.order->gameObject().activeSelf()) << "the order screen is selected";
}

// A second press of the phone button while the phone slides in sends it out again: it ends put away.
// (The sliding phone soon covers its button, so the presses go to the button's operation.)
TEST(PhoneMotion, pressing_the_phone_button_twice_quickly_slides_it_back_out) {
    OrderSceneFixture s;
    AnimasiHP& phone = *s.ui.phone;
    phone.TombolBukaHP();
    s.Run(0.2f);
    const float pressedAt = PhoneX(s);
    EXPECT_LT(pressedAt, s.ui.phone->putAwayX) << "on its way in";
    phone.TombolBukaHP();
    // The slide-in stops at the second press: from where the phone is then, it slides out in 1 s on an
    // in-out back curve (a slide-in left running would move it on before the slide-out starts).
    const double pressed = s.now();
    const float out = s.ui.phone->putAwayX;
    float worst = 0.f;
    while (s.now() < pressed + 1.0) {
        s.Frame();
        const float expected =
            pressedAt + (out - pressedAt) * InOutBack(static_cast<float>(s.now() - pressed));
        worst = std::max(worst, std::fabs(PhoneX(s) - expected));
    }
    EXPECT_LT(worst, 1.f) << "furthest the phone strays from the slide-out's path, in units";
    s.Run(0.5f);
    EXPECT_FALSE(s.ui.phone->isOpened());
    EXPECT_NEAR(PhoneX(s), PutAway(s), 0.5f);
    phone.TombolBukaHP();
    s.Run(1.2f);
    EXPECT_TRUE(s.ui.phone->isOpened());
    EXPECT_NEAR(PhoneX(s), 0.f, 0.5f) << "and a single press brings it in";
}

// The progress marker counts each leg from its own start: at boarding it goes back to the bar's
// left end, however close to the customer the rider had come.
TEST(PhoneMotion, the_progress_marker_starts_over_at_the_left_end_when_the_customer_boards) {
    OrderSceneFixture s;
    Kiv_OrderManager& o = *s.ui.orders;
    o.getOrderanPersentage = 100.f;
    o.durasiDapatOrderan = 30.f;
    o.TombolStatusAplikasi();
    ASSERT_TRUE(s.RunUntil([&] { return o.dapatOrderan; }, 15.f));
    s.Run(0.3f);
    o.TerimaOrderan();
    s.Run(0.6f);
    const float width = s.ui.progressBar->rect().width;
    const float left = -0.5f * width;
    auto marker = [&] { return s.ui.progressMarker->anchoredPosition().x; };
    EXPECT_NEAR(marker(), left, 0.02f * width) << "the leg to the customer starts at the left end";
    // Most of the way to the customer.
    Transform& player = *s.ui.gps->player;
    const Vec3 from = player.position(), to = o.customer->transform().position();
    player.SetPosition(from + (to - from) * 0.8f);
    s.Run(0.6f);
    EXPECT_GT(marker(), left + 0.5f * width) << "the marker follows the rider";
    // A destination nearer than the pick-up leg was long: counted against the old leg's length the
    // marker would start half-way along.
    const float pickUpLeg = Vec3::Distance(from, to);
    o.tujuanCustomer->transform().SetPosition(player.position() + Vec3{0.5f * pickUpLeg, 0.f, 0.f});
    o.npcDiMotor = true;  // the customer boards here
    s.Run(0.6f);
    EXPECT_NEAR(marker(), left, 0.02f * width) << "the leg to the destination starts again at the left end";
    player.SetPosition(player.position() + Vec3{0.25f * pickUpLeg, 0.f, 0.f});
    s.Run(0.6f);
    EXPECT_NEAR(marker(), 0.f, 0.05f * width) << "half-way to the destination, half-way along the bar";
}

}  // namespace
}  // namespace narik
