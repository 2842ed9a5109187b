/*
 * Rides the scooter into the street's workshop and checks what its service and upgrade rows show,
 * charge, save and change on the motorcycle. Repairs restore values of MotorStatus, while bought
 * levels go to the store and through MotorUpgrades to the figures the motorcycle runs with. The
 * Bengkel fixture does the riding in and finds rows by kind. The MotorUpgrades tests measure those
 * levels on a separate riding rig, then in the street for the limits on stored levels and for
 * fuel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/StoreKeys.h"
#include "motorcycle/MotorStatus.h"
#include "motorcycle/MotorcycleMovement.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "services/BengkelManager.h"
#include "services/ItemBengkelServis.h"
#include "services/ItemBengkelUpgrade.h"
#include "services/MotorUpgrades.h"
#include "tests/motorcycle/RideTestRig.h"
#include "tests/services/ServiceStreet.h"

namespace narik {
namespace {

using test::ServiceStreet;

// The street's workshop, ridden into slowly as a player does, its panel up.
struct Bengkel : ServiceStreet {
    // This pointer and the next belong to the current scene. RideIn looks both up again, so
    // calling it after Load renews them.
    BengkelManager* bengkel = nullptr;
    MotorStatus* status = nullptr;

    // Has to be called before Servis or Upgrade, which read the list of the manager found here. An
    // ASSERT failing inside ends this helper but not the test that called it.
    void RideIn() {
        bengkel = engine.FindObjectOfType<BengkelManager>();
        status = engine.FindObjectOfType<MotorStatus>();
        // Mounting is skipped for a rider already in the saddle, which lets a test mount first,
        // set values and then ride in.
        ASSERT_TRUE(naik->d_IsNaikMotor || Mount());
        GameObject* zone = Area("Bengkel");
        ASSERT_NE(zone, nullptr);
        const Vec3 c = zone->transform().position();
        // Placed 1 m beside the zone's centre at 3 m/s, well under the speed at which the workshop
        // stops opening. Position and speed are set directly, so a motorcycle that cannot drive
        // gets in as well.
        body->SetPosition({c.x + 1.f, 0.3f, c.z}, true);
        body->SetVelocity(motor->transform().forward() * 3.f);
        Frame();
        ASSERT_NE(Shown("PanelBengkel"), nullptr) << "the workshop opened";
        Run(2.1f);  // the hold is over
    }
    // Gives the first row of the asked kind, or null when the list has none.
    ItemBengkelServis* Servis(EnumServisMotor kind) const {
        for (ItemBengkelServis* row : bengkel->listItemServis)
            if (row->typeServis == kind) return row;
        return nullptr;
    }
    ItemBengkelUpgrade* Upgrade(EnumUpgradeMotor kind) const {
        for (ItemBengkelUpgrade* row : bengkel->listItemUpgrade)
            if (row->typeUpgrade == kind) return row;
        return nullptr;
    }
    bool TapRow(const std::string& row, const std::string& button) { return TapIn(row, button); }
};

TEST(Bengkel,
     riding_slowly_into_the_workshop_holds_the_scooter_and_opens_the_panel_and_riding_out_closes_it) {
    // The pairs put the limit between 9 and 11 m/s: slower entries open the panel, faster ones
    // pass through.
    struct Case {
        float speed;
        bool opens;
    };
    for (const Case c : {Case{3.f, true}, Case{9.f, true}, Case{11.f, false}, Case{14.f, false}}) {
        Bengkel f;
        ASSERT_TRUE(f.Mount());
        GameObject* zone = f.Area("Bengkel");
        ASSERT_NE(zone, nullptr);
        const Vec3 at = zone->transform().position();
        f.body->SetPosition({at.x + 1.f, 0.3f, at.z}, true);
        f.body->SetVelocity(f.motor->transform().forward() * c.speed);
        f.Frame(3);
        EXPECT_EQ(f.Shown("PanelBengkel") != nullptr, c.opens) << c.speed << " m/s";
        // The hold is a routine running on the tank and looked up by its name, so renaming that
        // routine breaks this check.
        EXPECT_EQ(f.tank->IsRoutineRunning("StopBikeInSPBU"), c.opens) << "held on the spot at " << c.speed;
        // A rider who was too fast was neither moved nor held, so the checks on the spot and on
        // leaving do not apply.
        if (!c.opens) continue;
        // The start was 1 m off to the side, so being within half a metre shows that the workshop
        // moved the scooter.
        EXPECT_LT(std::fabs(f.motor->transform().position().x - at.x), 0.5f) << "put on the zone's spot";
        f.RideOutOfStation();
        EXPECT_EQ(f.Shown("PanelBengkel"), nullptr) << "riding out closes it";
    }
}

TEST(Bengkel, service_rows_show_the_condition_rounded_up_and_a_full_value_reads_diperbaiki) {
    struct Case {
        int mesin;
        float oli;
        int aki;
        const char* oliShown;
        const char* oliButton;
        bool oliPressable;
    };
    // Oil is a fraction and is rounded up for display: 0.2 shows 1% and can be repaired, whereas
    // 99.2 shows 100% and locks the button. The button follows the rounded figure, so a row never
    // reads 100% and still asks for money.
    for (const Case c :
         {Case{100, 99.2f, 100, "100%", "Diperbaiki", false}, Case{40, 0.2f, 99, "1%", "Rp.20.000", true},
          Case{0, 100.f, 0, "100%", "Diperbaiki", false}}) {
        Bengkel f;
        ASSERT_TRUE(f.Mount());  // getting on takes a point off the battery: set the values after it
        f.status = f.engine.FindObjectOfType<MotorStatus>();
        f.status->statMesin = c.mesin;
        f.status->statAki = c.aki;
        f.status->counterOliDecrease = 0.f;
        f.status->statOli = c.oli;
        f.RideIn();
        ASSERT_TRUE(f.Tap("TabServis"));
        ItemBengkelServis* oli = f.Servis(EnumServisMotor::Oli);
        EXPECT_EQ(oli->textStatus->text, c.oliShown) << c.oli;
        EXPECT_EQ(oli->textButtonPrice->text, c.oliButton) << c.oli;
        EXPECT_EQ(oli->buttonServis->interactable, c.oliPressable) << c.oli;
        ItemBengkelServis* mesin = f.Servis(EnumServisMotor::Mesin);
        EXPECT_EQ(mesin->textStatus->text, std::to_string(c.mesin) + "%");
        EXPECT_FLOAT_EQ(mesin->sliderStatus->value(), static_cast<float>(c.mesin));
        // Engine and battery are whole numbers, so only a full 100 reads as repaired; a battery at
        // 99 still has its price.
        EXPECT_EQ(mesin->textButtonPrice->text, c.mesin >= 100 ? "Diperbaiki" : "Rp.30.000");
        EXPECT_EQ(f.Servis(EnumServisMotor::Aki)->textButtonPrice->text,
                  c.aki >= 100 ? "Diperbaiki" : "Rp.25.000");
    }
}

TEST(Bengkel, a_repair_with_exactly_its_price_restores_100_and_one_rupiah_short_changes_nothing) {
    Bengkel f;
    f.status = f.engine.FindObjectOfType<MotorStatus>();
    f.status->statMesin = 0;  // a wrecked engine: the motorcycle cannot be used
    f.RideIn();
    // One rupiah below the engine's price of Rp.30.000. The condition must stay 0 along with the
    // wallet.
    f.SetMoney(29999);
    ASSERT_TRUE(f.Tap("TabServis"));
    ASSERT_TRUE(f.TapRow("ServisMesin", "TombolServis"));
    EXPECT_NE(f.Shown("SaldoKurangBengkel"), nullptr);
    EXPECT_EQ(f.status->statMesin, 0);
    EXPECT_EQ(f.Money(), 29999);
    ASSERT_TRUE(f.Tap("TombolOke"));

    // The exact price is accepted and leaves 0, the same rule as at the bank's bill.
    f.SetMoney(30000);
    ASSERT_TRUE(f.Tap("TabServis"));
    ASSERT_TRUE(f.TapRow("ServisMesin", "TombolServis"));
    EXPECT_EQ(f.Money(), 0);
    EXPECT_EQ(f.status->statMesin, 100);
    EXPECT_TRUE(f.status->motor->motorCanUsed) << "usable again once every value is above 0";
    EXPECT_NE(f.Shown("HalamanServis"), nullptr) << "the repair shows the service page";
    EXPECT_EQ(f.Servis(EnumServisMotor::Mesin)->textButtonPrice->text, "Diperbaiki");
}

TEST(Bengkel, with_the_default_base_price_levels_cost_1000_2000_3000_4000_and_a_full_row_ignores_its_button) {
    Bengkel f;
    // Fixing the maximum in the store before the workshop opens keeps the row from drawing its
    // own, so the number of purchases below is known.
    f.store.SetInt(std::string(keys::kMaxLevelUpgrade) + "Brake", 4);
    f.RideIn();
    ItemBengkelUpgrade* brake = f.Upgrade(EnumUpgradeMotor::Brake);
    // A row made on its own shows the default base price of 1000. The street's row uses 10.000, so
    // the default is copied in and the row refreshed to bring its price text into line.
    ASSERT_EQ(ItemBengkelUpgrade{}.tempPrice, 1000);
    brake->tempPrice = ItemBengkelUpgrade{}.tempPrice;
    brake->RefreshUI();
    EXPECT_EQ(brake->tempMaxLevel, 4);
    EXPECT_EQ(brake->tempCurrentLevel, 0) << "a new game starts with nothing bought";
    f.SetMoney(20000);
    int money = 20000;
    // Level n costs n times the base: 1000 + 2000 + 3000 + 4000 = 10000, half of the 20000 in the
    // wallet. The price is read before the tap, as the row moves on to the next level straight
    // after it.
    for (int level = 1; level <= 4; ++level) {
        EXPECT_EQ(brake->textPrice->text, GameManager::ConvertStringMoney(1000 * level));
        ASSERT_TRUE(f.TapRow("UpgradeBrake", "TombolUpgrade"));
        money -= 1000 * level;
        EXPECT_EQ(f.Money(), money) << "level " << level;
        EXPECT_EQ(f.store.GetInt(std::string(keys::kLevelUpgrade) + "Brake", -1), level);
    }
    EXPECT_EQ(f.Money(), 10000);
    // The tap still lands, so TapRow gives true; it is the row that declines. Its text stays at 5
    // × 1000 for a fifth level that cannot be bought.
    EXPECT_TRUE(f.TapRow("UpgradeBrake", "TombolUpgrade"));
    EXPECT_EQ(f.Money(), 10000) << "at its maximum the row takes nothing";
    EXPECT_EQ(brake->tempCurrentLevel, 4);
    EXPECT_EQ(brake->textPrice->text, "Rp.5.000") << "the price text stays";
}

TEST(Bengkel, a_bought_level_is_kept_across_a_repair_and_a_restart_and_the_motorcycle_keeps_it) {
    Bengkel f;
    // Taken before anything is bought, as the figure that both later checks divide.
    const float stockAir = f.engine.FindObjectOfType<MotorcycleMovement>()->airResistance;
    f.status = f.engine.FindObjectOfType<MotorStatus>();
    // A half-empty battery gives the repair further down something to charge for.
    f.status->statAki = 50;
    f.RideIn();
    ItemBengkelUpgrade* speed = f.Upgrade(EnumUpgradeMotor::MaxSpeed);
    const int drawnMax = speed->tempMaxLevel;
    // The maximum is drawn at random, so only its range is fixed: at least 3, and at least one
    // mark always stays locked.
    EXPECT_GE(drawnMax, 3);
    EXPECT_LE(drawnMax, static_cast<int>(speed->listImagePoin.size()) - 1);
    f.SetMoney(100000);
    ASSERT_TRUE(f.TapRow("UpgradeMaxSpeed", "TombolUpgrade"));
    ASSERT_TRUE(f.TapRow("UpgradeMaxSpeed", "TombolUpgrade"));
    EXPECT_EQ(speed->tempCurrentLevel, 2);
    EXPECT_EQ(f.Money(), 100000 - 10000 - 20000) << "the street's base price is Rp.10.000";
    MotorcycleMovement* movement = f.engine.FindObjectOfType<MotorcycleMovement>();
    // Each level divides the air resistance by 1.12, so two levels divide it by 1.2544. Less
    // resistance means a higher top speed.
    EXPECT_NEAR(movement->airResistance, stockAir / (1.12f * 1.12f), 1e-5f);

    ASSERT_TRUE(f.Tap("TabServis"));
    ASSERT_TRUE(f.TapRow("ServisAki", "TombolServis"));
    ASSERT_TRUE(f.Tap("TabUpgrade"));
    EXPECT_EQ(speed->tempCurrentLevel, 2) << "a repair redraws nothing";
    EXPECT_EQ(speed->tempMaxLevel, drawnMax);
    // Marks fall into three groups by index. With a maximum of 3, marks 0 and 1 are bought, mark 2
    // can still be bought and the rest are locked.
    for (int i = 0; i < static_cast<int>(speed->listImagePoin.size()); ++i) {
        const Color want = i < 2          ? speed->colorCurrentLevel
                           : i < drawnMax ? speed->colorMaxLevel
                                          : speed->colorLockedLevel;
        EXPECT_EQ(speed->listImagePoin[static_cast<std::size_t>(i)]->color, want) << "mark " << i;
    }
    // The third level costs 3 × 10.000.
    EXPECT_EQ(speed->textPrice->text, "Rp.30.000");

    f.Load();  // a restart
    f.RideIn();
    // The old row went with the old scene, so it is looked up again before its levels are compared
    // with the values kept from before the restart.
    speed = f.Upgrade(EnumUpgradeMotor::MaxSpeed);
    EXPECT_EQ(speed->tempCurrentLevel, 2);
    EXPECT_EQ(speed->tempMaxLevel, drawnMax) << "the row's maximum is drawn once per game";
    EXPECT_NEAR(f.engine.FindObjectOfType<MotorcycleMovement>()->airResistance, stockAir / (1.12f * 1.12f),
                1e-5f)
        << "the new scene's motorcycle runs with the kept level";
}

// Each kind of upgrade, three levels bought, against the stock motorcycle on a flat road: the
// figure a rider feels moves by about what the workshop promises.
TEST(MotorUpgrades, three_levels_change_what_the_rider_feels_by_about_what_is_promised) {
    struct Case {
        EnumUpgradeMotor kind;
        const char* figure;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing. Each one drives the rig it is given and returns the single figure to compare.
        float (*measure)(test::RideTestRig&);
        float low, high;  // the upgraded figure over the stock one
    };
    // The bounds are ratios of upgraded to stock. They lie above 1 where more is better and below
    // 1 for braking, where a shorter distance is the gain.
    const Case cases[] = {
        {EnumUpgradeMotor::MaxSpeed, "top speed after 40 s of full throttle",
         [](test::RideTestRig& r) {
             r.Throttle(1.f);
             r.Run(40.f);
             return r.Speed();
         },
         1.12f, 1.22f},
        {EnumUpgradeMotor::Acceleration, "speed after 12 s of full throttle",
         [](test::RideTestRig& r) {
             r.Throttle(1.f);
             r.Run(12.f);
             return r.Speed();
         },
         1.05f, 1.35f},
        {EnumUpgradeMotor::Brake, "stopping distance from 8 m/s",
         [](test::RideTestRig& r) {
             r.Launch(8.f);
             // One frame passes after the launch before the starting point is noted, and the brake
             // goes on after that, so both runs measure from the same moment.
             r.Run(test::RideTestRig::kFrame);
             const Vec3 from = r.bike.root->transform().position();
             r.Throttle(-1.f);
             // Stopping counts as falling below 0.3 m/s, with 20 s as the limit so that a bike
             // that never stops cannot hang the test.
             r.RunUntil([&] { return r.Speed() < 0.3f; }, 20.f);
             return Vec3::Distance(from, r.bike.root->transform().position());
         },
         0.7f, 0.92f},
        {EnumUpgradeMotor::Handling, "steering after a tenth of a second of full input",
         [](test::RideTestRig& r) {
             r.Steer(1.f);
             r.Run(0.1f);
             return r.m().d_CurrentSteeringAngle;
         },
         1.2f, 1.6f},
    };
    for (const Case& c : cases) {
        float figure[2] = {};
        // Round 0 measures the stock bike and round 1 three levels, each on a new rig so that
        // speed and position do not carry over. The component's two pointers are set by hand
        // before Apply.
        for (int upgraded = 0; upgraded < 2; ++upgraded) {
            test::RideTestRig rig;
            MotorUpgrades& upgrades = rig.bike.root->AddComponent<MotorUpgrades>();
            upgrades.movement = rig.bike.movement;
            upgrades.tank = rig.bike.tank;
            upgrades.Apply(c.kind, upgraded ? 3 : 0);
            figure[upgraded] = c.measure(rig);
        }
        // The stock figure is the divisor below, so a rig that did not move must end the test
        // here.
        ASSERT_GT(figure[0], 0.f) << c.figure;
        const float ratio = figure[1] / figure[0];
        EXPECT_GE(ratio, c.low) << c.figure << ": " << figure[0] << " -> " << figure[1];
        EXPECT_LE(ratio, c.high) << c.figure << ": " << figure[0] << " -> " << figure[1];
    }
}

TEST(MotorUpgrades, a_level_in_the_store_beyond_the_rows_maximum_counts_only_up_to_it) {
    struct Case {
        int stored, highest, applied;
    };
    // The applied level is held between 0 and the row's maximum: 99 of 4 gives 4, and -3 gives 0.
    // A maximum of -1 allows nothing, so even 3 stored levels count as 0.
    for (const Case c : {Case{2, 5, 2}, Case{99, 4, 4}, Case{-3, 4, 0}, Case{3, -1, 0}}) {
        Bengkel f;
        // The keys are written from inside Load, so the new scene starts up with them already in
        // place.
        f.Load([&] {
            f.store.SetInt(std::string(keys::kLevelUpgrade) + "MaxSpeed", c.stored);
            f.store.SetInt(std::string(keys::kMaxLevelUpgrade) + "MaxSpeed", c.highest);
        });
        EXPECT_EQ(f.engine.FindObjectOfType<MotorUpgrades>()->applied(EnumUpgradeMotor::MaxSpeed), c.applied)
            << c.stored << " of " << c.highest;
    }
}

TEST(MotorUpgrades, fuel_economy_levels_burn_eight_percent_less_each_in_the_street) {
    Bengkel f;
    f.RideIn();
    const float before = f.tank->currentBensin;
    // Fuel is burnt while the scooter stands in the workshop. Both measurements last the same 4 s,
    // so their ratio is the change in consumption.
    f.Run(4.f);
    const float stockBurn = before - f.tank->currentBensin;
    f.SetMoney(100000);
    ASSERT_TRUE(f.TapRow("UpgradeFuelConsumption", "TombolUpgrade"));
    ASSERT_TRUE(f.TapRow("UpgradeFuelConsumption", "TombolUpgrade"));
    const float start = f.tank->currentBensin;
    f.Run(4.f);
    // Two levels at 8% each: 1 - 0.16 = 0.84, and 0.92 × 0.92 = 0.8464 also lies within the
    // tolerance of 0.02.
    EXPECT_NEAR((start - f.tank->currentBensin) / stockBurn, 0.84f, 0.02f);
}

}  // namespace
}  // namespace narik
