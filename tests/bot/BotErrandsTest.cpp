#include <gtest/gtest.h>

#include <string>

#include "bot/DriverBot.h"
#include "core/StoreKeys.h"
#include "motorcycle/MotorStatus.h"
#include "orders/Kiv_OrderManager.h"
#include "player/StaminaPlayer.h"
#include "services/BankManager.h"
#include "services/BengkelManager.h"
#include "services/KosManager.h"
#include "services/WartegManager.h"
#include "tests/support/StreetFixture.h"
#include "world/WorldTime.h"

namespace narik {
namespace {

using test::StreetFixture;

// The real street (and the room, through the real doors), headless, with the autopilot left alone
// from the first frame: a store and a clock set so that one need falls due at once.
struct LeftAlone {
    StreetFixture f;
    DriverBot* bot = nullptr;

    // `clock` as the last run saved it ([d.]hh:mm:ss), stamina as saved, and what else the store
    // holds, then the street loads as the game loads it.
    explicit LeftAlone(const std::string& clock, float stamina,
                       const std::function<void(KeyValueStore&)>& store = {}) {
        // Set once the first street is gone (it saves its own on the way out), before the new one starts.
        f.Load([&] {
            f.store.SetString(keys::kSavedTime, clock);
            f.store.SetFloat(keys::kStaminaPlayer, stamina);
            if (store) store(f.store);
        });
        // The scene's own tank: eight minutes of riding on a full one, as the game plays it.
        f.tank->bensinDecreaseRate = f.tank->maxBensin() / (8.f * 60.f);
        bot = &DriverBot::Install(f.engine);
    }
    // Plays until `done` holds or `gameSeconds` of play have passed; doors load the other scene in
    // real time, so real time passes as well.
    bool PlayUntil(const std::function<bool()>& done, double gameSeconds) {
        const double until = f.engine.time().time + gameSeconds;
        return test::RunUntilReal(
                   f.engine, [&] { return done() || f.engine.time().time > until; }, 600.0) &&
               done();
    }
    bool BackOnTheRoad() const {
        const NaikMotor* rider = f.engine.FindObjectOfType<NaikMotor>();
        return bot->phase() != DriverBot::Phase::Errand && rider && rider->d_IsNaikMotor;
    }
    float Stamina() const {
        const StaminaPlayer* s = f.engine.FindObjectOfType<StaminaPlayer>();
        return s ? s->currentStamina : -1.f;
    }
};

TEST(AutopilotLife, worn_out_in_the_day_it_rides_to_the_warteg_eats_the_best_value_dish_to_80_and_rides_on) {
    LeftAlone l("10:00:00", 30.f);
    const int moneyBefore = l.f.Money();
    WartegManager* warteg = l.f.engine.FindObjectOfType<WartegManager>();
    ASSERT_NE(warteg, nullptr);
    float staminaAtTheCounter = -1.f;
    ASSERT_TRUE(l.PlayUntil(
        [&] {
            if (warteg->d_TotalBayar > 0) staminaAtTheCounter = std::max(staminaAtTheCounter, l.Stamina());
            return l.bot->errands().meals() == 1 && l.BackOnTheRoad();
        },
        300.0))
        << "meals " << l.bot->errands().meals() << ", phase " << DriverBot::PhaseName(l.bot->phase());
    // Nasi Telur gives the most stamina for its price (20 for Rp.10.000); eating stops at 80, so
    // three plates take 30 (less what fell on the way) to the cap.
    EXPECT_EQ(l.bot->errands().dishes(), 3);
    EXPECT_EQ(warteg->d_TotalBayar, 3 * 10000);
    EXPECT_EQ(l.f.Money(), moneyBefore - 30000 - static_cast<int>(l.f.tank->d_TotalBayar));
    EXPECT_NEAR(staminaAtTheCounter, 80.f, 0.5f) << "a dish never lifts the stamina past 80";
    EXPECT_EQ(l.bot->errands().sleeps(), 0) << "a day's low stamina is a meal, not a night";
}

TEST(AutopilotLife, tired_at_night_it_rides_home_walks_in_sleeps_eight_hours_walks_out_and_rides_on) {
    LeftAlone l("21:30:00", 50.f);
    const WorldTime* clock = l.f.engine.FindObjectOfType<WorldTime>();
    ASSERT_NE(clock, nullptr);
    const TimeSpan before = clock->currentTime;
    bool sawRoom = false;
    float staminaWoken = -1.f;  // the most the room's bar showed: just after the sleep
    ASSERT_TRUE(l.PlayUntil(
        [&] {
            sawRoom = sawRoom || l.f.engine.activeSceneName() == "Rumah";
            if (l.f.engine.activeSceneName() == "Rumah") staminaWoken = std::max(staminaWoken, l.Stamina());
            return l.bot->errands().sleeps() == 1 && l.f.engine.activeSceneName() == "Kota" &&
                   l.BackOnTheRoad();
        },
        400.0))
        << "sleeps " << l.bot->errands().sleeps() << ", scene " << l.f.engine.activeSceneName() << ", phase "
        << DriverBot::PhaseName(l.bot->phase());
    EXPECT_TRUE(sawRoom) << "in through the boarding house's door";
    // Eight hours of sleep (the slider's start) on top of the minutes ridden: an eighth of the
    // maximum back per hour fills the bar from 50.
    const WorldTime* street = l.f.engine.FindObjectOfType<WorldTime>();
    ASSERT_NE(street, nullptr);
    const double hours = (street->currentTime - before).TotalHours();
    EXPECT_GE(hours, 8.0);
    EXPECT_LT(hours, 8.0 + 3.0);
    EXPECT_GT(staminaWoken, 99.5f);
    EXPECT_EQ(l.bot->errands().meals(), 0) << "a night is slept, not eaten";
    // Back in the street the app is switched online again.
    const Kiv_OrderManager* orders = l.f.engine.FindObjectOfType<Kiv_OrderManager>();
    EXPECT_TRUE(l.PlayUntil([&] { return orders && orders->statusAplikasi; }, 60.0));
}

TEST(AutopilotLife, the_rent_falling_due_is_paid_to_the_landlady_with_the_fine_when_late) {
    struct Case {
        const char* clock;  // a minute before 06:00, when the rent falls due or the fine comes
        bool late;
        int total;  // Rp.150.000 a week, and its 10 % late fine
    };
    for (const Case& c : {Case{"7.05:59:00", false, 150000}, Case{"8.05:59:00", true, 165000}}) {
        SCOPED_TRACE(c.clock);
        LeftAlone l(c.clock, 100.f, [&](KeyValueStore& store) {
            if (!c.late) return;
            // Fell due on day 7 and left unpaid: the fine comes on day 8 at 06:00.
            store.SetInt(keys::kKosTelahDibayar, 0);
            store.SetInt(keys::kHariJatuhTempoKos, 14);
        });
        KosManager* kos = GameManager::Instance ? GameManager::Instance->kosManager : nullptr;
        ASSERT_NE(kos, nullptr);
        l.f.SetMoney(300000);
        ASSERT_TRUE(l.PlayUntil([&] { return l.bot->errands().rentPaid() == 1 && l.BackOnTheRoad(); }, 300.0))
            << "paid " << kos->kosTelahDibayar << ", phase " << DriverBot::PhaseName(l.bot->phase());
        EXPECT_EQ(kos->d_TotalBayar, c.total);
        EXPECT_TRUE(kos->kosTelahDibayar);
        EXPECT_FALSE(kos->kenaDenda);
        EXPECT_EQ(l.f.store.GetInt(keys::kKosTelahDibayar, -1), 1);
        EXPECT_EQ(l.f.Money(), 300000 - c.total - static_cast<int>(l.f.tank->d_TotalBayar));
    }
}

TEST(AutopilotLife, a_condition_run_low_is_repaired_to_100_at_the_workshop_and_the_bot_rides_on) {
    struct Case {
        const char* what;
        void (*wear)(MotorStatus&);
        int (*value)(const MotorStatus&);
        int price;  // the workshop's price of that repair
    };
    const Case cases[] = {
        {"oil", [](MotorStatus& m) { m.statOli = 12.f; },
         [](const MotorStatus& m) { return static_cast<int>(m.statOli); }, 20000},
        {"battery", [](MotorStatus& m) { m.statAki = 10; }, [](const MotorStatus& m) { return m.statAki; },
         25000},
        {"engine", [](MotorStatus& m) { m.statMesin = 5; }, [](const MotorStatus& m) { return m.statMesin; },
         30000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LeftAlone l("09:00:00", 100.f);
        MotorStatus* status = GameManager::Instance ? GameManager::Instance->motorStatus : nullptr;
        BengkelManager* bengkel = GameManager::Instance ? GameManager::Instance->bengkelManager : nullptr;
        ASSERT_TRUE(status && bengkel);
        c.wear(*status);
        l.f.SetMoney(100000);
        ASSERT_TRUE(
            l.PlayUntil([&] { return l.bot->errands().workshopVisits() == 1 && l.BackOnTheRoad(); }, 300.0))
            << "given up " << l.bot->errands().givenUp() << ", phase "
            << DriverBot::PhaseName(l.bot->phase());
        EXPECT_GE(c.value(*status), 99) << "repaired to 100 (the oil wears on as it rides out)";
        EXPECT_EQ(l.bot->errands().repairs(), 1) << "only the value that ran low";
        EXPECT_EQ(bengkel->d_TotalBayar, c.price);
        EXPECT_EQ(l.f.Money(), 100000 - c.price - static_cast<int>(l.f.tank->d_TotalBayar));
    }
}

TEST(AutopilotLife, with_the_tank_low_and_no_money_for_a_litre_it_borrows_a_tank_and_a_meal_at_the_bank) {
    LeftAlone l("09:00:00", 100.f);
    BankManager* bank = GameManager::Instance ? GameManager::Instance->bankManager : nullptr;
    ASSERT_NE(bank, nullptr);
    l.f.SetMoney(3000);  // less than a litre (Rp.5.000)
    l.f.tank->currentBensin = 0.35f * l.f.tank->maxBensin();
    // The bank stands across the town; this fixture has no advert to pour a litre in on the way.
    l.f.tank->bensinDecreaseRate = l.f.tank->maxBensin() / (30.f * 60.f);
    ASSERT_TRUE(l.PlayUntil([&] { return bank->totalTagihan > 0 && l.BackOnTheRoad(); }, 300.0))
        << "given up " << l.bot->errands().givenUp() << ", phase " << DriverBot::PhaseName(l.bot->phase());
    // Two litres (a full tank) and the best-value dish: Rp.20.000, the bill that plus 10 % interest.
    EXPECT_EQ(bank->d_TotalPinjaman, 20000);
    EXPECT_EQ(bank->totalTagihan, 22000);
    EXPECT_EQ(l.f.store.GetInt(keys::kPinjamBank, -1), 22000);
    EXPECT_EQ(l.f.Money(), 3000 + 20000 - static_cast<int>(l.f.tank->d_TotalBayar)) << "paid out at once";
    EXPECT_EQ(l.bot->errands().givenUp(), 0);
}

}  // namespace
}  // namespace narik
