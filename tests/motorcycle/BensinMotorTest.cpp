/*
 * Plays the fuel tank through the street scene: the drain while riding, the gauge, quick
 * purchases, the pump, the station's entry rules and the saved level. The figures hang together: a
 * full tank is 100 units, a litre is 50 units and costs 5000 rupiah, so a unit costs 100. Standing
 * still while mounted burns about a unit a second, and the pump delivers about a unit a second. A
 * station test enters through AtStation, taps buttons by name, then compares the wallet, the tank
 * and the panel's texts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/StoreKeys.h"
#include "motorcycle/MotorcycleCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/StreetFixture.h"

namespace narik {
namespace {

using test::StreetFixture;

// Returns a marker text when the object or its label cannot be found, so a comparison fails with a
// readable message instead of following a null pointer.
std::string TextOf(const StreetFixture& f, const std::string& name) {
    GameObject* o = f.engine.Find(name);
    if (!o) return "<hidden>";
    Text* t = o->GetComponentInChildren<Text>();
    return t ? t->text : "<no text>";
}

// The percentage on the riding HUD's fuel row.
std::string Gauge(const StreetFixture& f) {
    // Goes from the row to its value to the label; if one step finds nothing, the result is
    // "<hidden>".
    GameObject* row = f.engine.Find("BensinMotorUI");
    Transform* value = row ? row->transform().FindDeep("Persen") : nullptr;
    Text* t = value ? value->gameObject().GetComponentInChildren<Text>() : nullptr;
    return t ? t->text : "<hidden>";
}

// Rides into the station with `money` in the wallet and the tank at `units`, the panel up.
void AtStation(StreetFixture& f, int money, float units) {
    // Mounting comes first because the panel opens for a ridden motorcycle. The tank keeps
    // draining through the 2.1 s wait, about two units, so tests that need an exact start read the
    // level again after this call.
    ASSERT_TRUE(f.Mount());
    f.SetMoney(money);
    f.tank->currentBensin = units;
    f.RideIntoStation();
    ASSERT_NE(f.Shown("PanelSPBU"), nullptr) << "the station's panel opened";
    f.Run(2.1f);  // the hold is over
}

TEST(BensinMotor, a_fresh_game_rides_off_on_a_full_tank_and_the_gauge_shows_only_while_riding) {
    StreetFixture f;
    EXPECT_FALSE(f.store.HasKey(keys::kBensinMotor));
    EXPECT_EQ(f.tank->maxBensin(), 100.f);
    EXPECT_EQ(f.Shown("BensinMotorUI"), nullptr) << "no gauge on foot";
    ASSERT_TRUE(f.Mount());
    ASSERT_NE(f.Shown("BensinMotorUI"), nullptr);
    EXPECT_EQ(Gauge(f), "100%");
    // A second of riding at a standstill drains a unit: the gauge rounds up, so 99.x reads 100%.
    f.Run(1.f);
    EXPECT_NEAR(f.tank->currentBensin, 99.f, 0.05f);
    // About 1.5 s of riding in total leaves some 98.5 units, which round up to 99.
    f.Run(0.5f);
    EXPECT_EQ(Gauge(f), "99%");
    f.Tap("ButtonTurun");
    EXPECT_EQ(f.Shown("BensinMotorUI"), nullptr);
    const float parked = f.tank->currentBensin;
    f.Run(2.f);
    EXPECT_EQ(f.tank->currentBensin, parked) << "a parked motorcycle burns nothing";
}

TEST(BensinMotor, the_gauge_rounds_up_so_the_last_drop_reads_one_percent) {
    StreetFixture f;
    ASSERT_TRUE(f.Mount());
    struct Case {
        float units;
        const char* shown;
        float fill;
    };
    for (Case c : {Case{0.01f, "1%", 0.0001f}, Case{0.f, "0%", 0.f}, Case{0.2f, "1%", 0.002f},
                   Case{50.f, "50%", 0.5f}, Case{79.2f, "80%", 0.792f}}) {
        f.tank->currentBensin = c.units;
        // Adding nothing redraws the gauge without a frame passing, so no drain disturbs the
        // value. The text is rounded up but the bar is not: 79.2 units read 80% beside a fill of
        // 0.792.
        f.tank->IncreaseBensin(0.f);
        EXPECT_EQ(Gauge(f), c.shown) << c.units;
        EXPECT_NEAR(f.tank->bensinBar->fillAmount, c.fill, 1e-6f) << c.units;
    }
    // Riding on empty keeps it at 0, never below.
    f.tank->currentBensin = 0.01f;
    // Half a second would burn about 0.5 units, far more than the 0.01 left, so the level has to
    // be clamped at 0.
    f.Run(0.5f);
    EXPECT_EQ(f.tank->currentBensin, 0.f);
    EXPECT_EQ(Gauge(f), "0%");
}

TEST(BensinMotor, a_quick_purchase_of_exactly_the_money_succeeds_and_one_rupiah_short_changes_nothing) {
    StreetFixture f;
    AtStation(f, 5000, 20.f);
    EXPECT_EQ(TextOf(f, "SaldoSPBU"), "5000") << "plain digits, no currency";
    const float start = f.tank->currentBensin;
    ASSERT_TRUE(f.Tap("TombolVK"));  // one litre, Rp.5.000
    EXPECT_EQ(f.Money(), 0);
    // The new balance must already be in the store right after the tap. The default of -1 tells a
    // stored 0 from a key that was never written.
    EXPECT_EQ(f.store.GetInt(keys::kSaldo, -1), 0);
    EXPECT_NEAR(f.tank->currentBensin, start + 50.f, 0.05f) << "a litre is 50 units";
    EXPECT_EQ(TextOf(f, "SaldoSPBU"), "0");
    EXPECT_EQ(f.Shown("SaldoKurangSPBU"), nullptr);

    f.RideOutOfStation();
    // One rupiah below the price of two litres. The ride out and back in opens the panel afresh
    // with this balance.
    f.SetMoney(9999);
    f.RideIntoStation();
    f.Run(2.1f);
    const float before = f.tank->currentBensin;
    ASSERT_TRUE(f.Tap("TombolXK"));  // two litres, Rp.10.000
    EXPECT_EQ(f.Money(), 9999);
    EXPECT_NEAR(f.tank->currentBensin, before, 0.05f) << "refused: no fuel either";
    EXPECT_NE(f.Shown("SaldoKurangSPBU"), nullptr) << "the not-enough-money panel";
    ASSERT_TRUE(f.Tap("TombolOke"));
    EXPECT_EQ(f.Shown("SaldoKurangSPBU"), nullptr);
}

TEST(BensinMotor, a_quick_purchase_that_overflows_the_tank_still_costs_its_full_price) {
    StreetFixture f;
    AtStation(f, 50000, 90.f);
    // Three litres are 150 units, poured into a tank that already holds about 88. The surplus is
    // lost, yet the whole 15000 is taken.
    ASSERT_TRUE(f.Tap("TombolXVK"));  // three litres, Rp.15.000
    EXPECT_NEAR(f.tank->currentBensin, 100.f, 0.05f) << "full, less a frame's drain";
    EXPECT_EQ(f.Money(), 35000);
    EXPECT_EQ(TextOf(f, "SaldoSPBU"), "35000");
}

TEST(BensinMotor, pumping_with_150_rupiah_ends_at_zero_with_about_one_and_a_half_units) {
    StreetFixture f;
    AtStation(f, 150, 40.f);
    const float start = f.tank->currentBensin;
    ASSERT_TRUE(f.Tap("TombolIsi"));
    EXPECT_TRUE(f.tank->isFilling);
    EXPECT_NE(f.Shown("TombolStop"), nullptr);
    EXPECT_EQ(f.Shown("TombolIsi"), nullptr);
    EXPECT_FALSE(f.tank->closeButton->interactable) << "the panel cannot be closed while pumping";
    EXPECT_FALSE(f.tank->vK->interactable);
    // Nobody taps stop: at about 100 rupiah a second, 150 rupiah last some 1.5 s. That buys 1.5
    // units, and 1.5 / 50 gives the 0.03 litres shown below.
    ASSERT_TRUE(f.RunUntil([&] { return !f.tank->isFilling; }, 5.f)) << "the money ran out";
    EXPECT_EQ(f.Money(), 0);
    EXPECT_NEAR(f.tank->currentBensin - start, 1.5f, 0.03f);
    EXPECT_EQ(TextOf(f, "Terisi"), "0.03");
    EXPECT_EQ(TextOf(f, "TotalHarga"), "150");
    EXPECT_NE(f.Shown("SaldoKurangSPBU"), nullptr);
    EXPECT_NE(f.Shown("TombolIsi"), nullptr);
    EXPECT_TRUE(f.tank->closeButton->interactable);
    EXPECT_EQ(f.tank->closeButtonIcon->color, (Color{1, 1, 1, 1}));
}

TEST(BensinMotor, pumping_into_a_full_tank_still_charges_and_the_drain_pauses_while_it_runs) {
    StreetFixture f;
    AtStation(f, 50000, 100.f);
    ASSERT_TRUE(f.Tap("TombolIsi"));
    EXPECT_EQ(f.tank->closeButtonIcon->color, (Color{0.75f, 0.75f, 0.75f, 1}));
    // The wait on arrival has burned about two units, so the pump first refills those and then
    // runs against a full tank, charging all the while.
    f.Run(3.f);
    EXPECT_EQ(f.tank->currentBensin, 100.f) << "full, and no drain while pumping";
    EXPECT_EQ(Gauge(f), "100%");
    ASSERT_TRUE(f.Tap("TombolStop"));
    // About three seconds at a unit a second: 0.06 litres, 300 rupiah, paid in whole rupiah.
    EXPECT_NEAR(50000 - f.Money(), 300, 5);
    EXPECT_EQ(f.store.GetInt(keys::kSaldo, -1), f.Money());
    EXPECT_EQ(TextOf(f, "SaldoSPBU"), std::to_string(f.Money()));
    // The panel is open but the pump is off: the tank drains again.
    f.Run(1.f);
    // Back to about a unit a second, counted from the full 100 at which the pump stopped.
    EXPECT_NEAR(f.tank->currentBensin, 99.f, 0.05f);
    EXPECT_NE(f.Shown("PanelSPBU"), nullptr);
}

TEST(BensinMotor, money_that_comes_in_while_the_pump_runs_is_kept_and_every_rupiah_paid_is_counted) {
    StreetFixture f;
    AtStation(f, 50000, 20.f);
    ASSERT_TRUE(f.Tap("TombolIsi"));
    f.Run(1.f);
    // Paid in between two stretches of pumping. The pump has to subtract from the current balance;
    // writing back one remembered from its start would wipe out the fare.
    f.SetMoney(f.Money() + 12000);  // a fare, finished on the phone at the pump
    f.Run(1.f);
    ASSERT_TRUE(f.Tap("TombolStop"));
    // 62000 is the opening 50000 plus the 12000 fare, so the difference is the fuel alone, about
    // 200 rupiah for two seconds.
    const int pumped = 62000 - f.Money();
    EXPECT_NEAR(pumped, 200, 5) << "the fare stays; only the fuel is charged";
    EXPECT_EQ(TextOf(f, "SaldoSPBU"), std::to_string(f.Money()));
    ASSERT_TRUE(f.Tap("TombolVK"));
    EXPECT_EQ(f.tank->d_TotalBayar, pumped + 5000) << "the books see the pump and the quick purchase";
}

TEST(BensinMotor, starting_the_pump_with_no_money_opens_the_not_enough_money_panel) {
    StreetFixture f;
    AtStation(f, 0, 40.f);
    ASSERT_TRUE(f.Tap("TombolIsi"));
    // Checked straight after the tap: with an empty wallet the pump must not start even for one
    // frame.
    EXPECT_FALSE(f.tank->isFilling);
    EXPECT_NE(f.Shown("SaldoKurangSPBU"), nullptr);
    EXPECT_EQ(f.Money(), 0);
}

TEST(BensinMotor, the_station_holds_the_motorcycle_still_for_two_seconds_under_full_throttle) {
    StreetFixture f;
    ASSERT_TRUE(f.Mount());
    // The throttle stays down for the whole test, so the motorcycle would pull away the moment the
    // hold let go.
    f.engine.service<Input>()->InjectAxis("Vertical", 1.f);
    f.RideIntoStation(4.f);
    const Vec3 held = f.motor->transform().position();
    const Vec3 zone = f.Station()->transform().position();
    EXPECT_NEAR(held.x, zone.x, 0.05f) << "put on the zone's spot";
    EXPECT_NEAR(held.z, zone.z, 0.05f);
    float worst = 0.f;
    // Looks at 1.9 s, just inside the two-second hold, and keeps the highest speed seen, so a
    // single frame of movement is enough to fail.
    for (float t = 0; t < 1.9f; t += StreetFixture::kFrame) {
        worst = std::max(worst, f.body->velocity().Length());
        f.Frame();
    }
    EXPECT_LT(worst, 1e-4f) << "the velocity is zeroed on every frame of the hold";
    EXPECT_LT(Vec3::Distance(f.motor->transform().position(), held), 0.3f);
    EXPECT_TRUE(f.RunUntil([&] { return f.body->velocity().Length() > 1.f; }, 2.f)) << "then it rides off";
    // Removes the injected axis value, so the throttle is no longer forced.
    f.engine.service<Input>()->InjectAxis("Vertical", std::nullopt);
}

TEST(BensinMotor, only_a_slow_ridden_entry_opens_the_station_and_riding_out_closes_it) {
    StreetFixture f;
    // Not ridden: nothing.
    f.RideIntoStation(3.f);
    EXPECT_EQ(f.Shown("PanelSPBU"), nullptr);
    f.RideOutOfStation();
    ASSERT_TRUE(f.Mount());
    // At 10 m/s the zone is passed.
    f.RideIntoStation(MotorcycleCollider::kZoneMaxSpeed);
    EXPECT_EQ(f.Shown("PanelSPBU"), nullptr);
    f.RideOutOfStation();
    // The speed limit is exclusive: entering at exactly 10 m/s opens nothing, entering at 9 does.
    f.RideIntoStation(9.f);
    ASSERT_NE(f.Shown("PanelSPBU"), nullptr);
    f.RideOutOfStation();
    EXPECT_EQ(f.Shown("PanelSPBU"), nullptr);
}

TEST(BensinMotor, riding_out_while_pumping_stops_the_pump_and_pays_for_what_went_in) {
    StreetFixture f;
    AtStation(f, 50000, 30.f);
    ASSERT_TRUE(f.Tap("TombolIsi"));
    f.Run(2.f);
    // Leaves without tapping stop, so the exit itself has to end the pumping and settle the bill.
    f.RideOutOfStation();
    EXPECT_FALSE(f.tank->isFilling);
    const int paid = 50000 - f.Money();
    EXPECT_NEAR(paid, 200, 10);
    // A pump still running would add about 500 rupiah in this time.
    f.Run(5.f);
    EXPECT_EQ(50000 - f.Money(), paid) << "nothing more is charged once away from the pump";
}

TEST(BensinMotor, the_level_is_saved_at_quit_and_when_the_scene_changes_and_read_back) {
    StreetFixture f;
    ASSERT_TRUE(f.Mount());
    // Parked, the tank burns nothing, so the levels set below stay exact until they are saved.
    f.Tap("ButtonTurun");
    f.tank->currentBensin = 42.5f;
    f.engine.Quit();
    EXPECT_FLOAT_EQ(f.store.GetFloat(keys::kBensinMotor, -1.f), 42.5f);
    // Differs from the level saved at quit, so reading 37 back proves that the scene change wrote
    // it, and did so before the new scene read the store.
    f.tank->currentBensin = 37.f;
    f.Load();
    EXPECT_FLOAT_EQ(f.store.GetFloat(keys::kBensinMotor, -1.f), 37.f) << "written as the old street went";
    EXPECT_FLOAT_EQ(f.tank->currentBensin, 37.f) << "and the new one read it";
}

}  // namespace
}  // namespace narik
