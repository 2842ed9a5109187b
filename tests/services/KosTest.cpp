/*
 * Follows the rent through the landlady's panel and the world clock: what is owed, when it falls
 * due, when the fine comes and how either is cleared. The paid flag, the fine flag and the next
 * due day live in KosManager and are mirrored in the store, so the tests can start from a saved
 * state or restart in the middle. Time is moved by handing WorldTime a span to run its schedules
 * over. Payment comes from the wallet or from an advert.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/StoreKeys.h"
#include "platform/ui/Text.h"
#include "services/KosManager.h"
#include "tests/services/AdvertStreet.h"
#include "world/WorldTime.h"

namespace narik {
namespace {

using test::AdvertStreet;
using test::ServiceStreet;

// Searches the current scene on every call, so it stays right after a Load where a kept pointer
// would not.
KosManager* Kos(const ServiceStreet& f) { return f.engine.FindObjectOfType<KosManager>(); }

// The rent of 300 with a fine of 10 %, unpaid and late, as an earlier session left it.
void LateRentOf300(ServiceStreet& f) {
    // The order matters: the flags are saved before Load so the new manager reads them, and the
    // prices are set after it because they go onto that new object. The panel has to be opened
    // later still, to show these prices.
    f.store.SetInt(keys::kKosTelahDibayar, 0);
    f.store.SetInt(keys::kKenaDenda, 1);
    f.Load();
    KosManager* kos = Kos(f);
    kos->hargaKos = 300;
    kos->persentaseDenda = 10;
}

TEST(Kos, the_landladys_lines_for_a_late_rent_of_300_and_the_wallet_must_hold_more_than_the_total) {
    ServiceStreet f;
    LateRentOf300(f);
    // Exactly the total, 300 + 10% = 330, and still refused, since the wallet must hold more than
    // what is due.
    f.SetMoney(330);
    f.Open("IbuKos", "ButtonIbuKos", "PanelIbuKos");
    EXPECT_EQ(f.TextOf("TextBiayaKos"), "Biaya Kos: 300");
    EXPECT_EQ(f.TextOf("TextPersenDenda"), "Denda Terlambat (10%): 30");
    EXPECT_EQ(f.TextOf("TextTotalBiaya"), "Total Biaya: 330");
    EXPECT_EQ(f.TextOf("TextStatus"), "Belum Dibayar");

    ASSERT_TRUE(f.Tap("TombolBayarKos"));
    EXPECT_NE(f.Shown("SaldoKurangIbuKos"), nullptr) << "exactly the total is not enough";
    EXPECT_EQ(f.Money(), 330);
    EXPECT_FALSE(Kos(f)->kosTelahDibayar);
    ASSERT_TRUE(f.Tap("TombolOke"));

    // One rupiah above the total is the smallest wallet that can pay, and it leaves 1.
    f.SetMoney(331);
    ASSERT_TRUE(f.Tap("TombolBayarKos"));
    EXPECT_EQ(f.Money(), 1);
    EXPECT_EQ(f.TextOf("TextStatus"), "Sudah Dibayar");
    // Paying drops the fine, so the total shown goes back from 330 to the plain 300.
    EXPECT_EQ(f.TextOf("TextPersenDenda"), "Denda Terlambat (10%): 0");
    EXPECT_EQ(f.TextOf("TextTotalBiaya"), "Total Biaya: 300");
    EXPECT_EQ(f.store.GetInt(keys::kKosTelahDibayar, -1), 1);
    EXPECT_EQ(f.store.GetInt(keys::kKenaDenda, -1), 0);

    f.SetMoney(10000);
    // The wallet is ample now, so the paid flag alone is what stops a second charge.
    ASSERT_TRUE(f.Tap("TombolBayarKos"));
    EXPECT_EQ(f.Money(), 10000) << "paying twice charges once";
}

// Day by day from a fresh game, the clock jumping as a night's sleep does: the first week is paid,
// the rent falls due on day 7 at 06:00, the fine comes at 06:00 the day after, and both are still
// there after a restart.
TEST(Kos, the_rent_falls_due_every_seven_days_at_six_the_fine_a_day_later_and_both_outlast_a_restart) {
    ServiceStreet f;
    WorldTime* clock = f.engine.FindObjectOfType<WorldTime>();
    ASSERT_NE(clock, nullptr);
    ASSERT_TRUE(clock->loaded());
    struct Step {
        int day, hour, minute;
        bool paid, fined;
        int dueDay;
        const char* when;  // the panel's line about the due day (day 0 is a Sunday)
    };
    const char* next = "Jatuh tempo berikutnya: Minggu, pukul 06:00";
    const char* payBy = "Bayar sebelum Senin, pukul 06:00";
    const char* late = "Terlambat: denda berlaku sampai dibayar";
    // The due day jumps from 7 to 14 at the moment the rent falls due, not when it is paid. The
    // steps build on one another and must stay in order of time.
    const Step steps[] = {
        {0, 6, 0, true, false, 7, next},     {6, 23, 59, true, false, 7, next},
        {7, 5, 59, true, false, 7, next},    {7, 6, 0, false, false, 14, payBy},
        {8, 5, 59, false, false, 14, payBy}, {8, 6, 0, false, true, 14, late},
        {9, 12, 0, false, true, 14, late},
    };
    for (const Step& s : steps) {
        const TimeSpan goal = TimeSpan::FromDays(s.day) + TimeSpan::FromHms(s.hour, s.minute, 0);
        // Schedules are run over the span just skipped, and the clock itself is moved by hand
        // afterwards. The check leaves out a step that is not later than the present time.
        if (goal > clock->currentTime) clock->CheckAndInvokeSchedules(clock->currentTime, goal);
        clock->currentTime = goal;
        KosManager* kos = Kos(f);
        EXPECT_EQ(kos->kosTelahDibayar, s.paid) << "day " << s.day << " " << s.hour << ":" << s.minute;
        EXPECT_EQ(kos->kenaDenda, s.fined) << "day " << s.day << " " << s.hour << ":" << s.minute;
        EXPECT_EQ(kos->hariJatuhTempoKos, s.dueDay) << "day " << s.day;
        EXPECT_EQ(kos->textJatuhTempo->text, s.when) << "day " << s.day << " " << s.hour << ":" << s.minute;
    }
    EXPECT_EQ(f.store.GetInt(keys::kKosTelahDibayar, -1), 0);
    EXPECT_EQ(f.store.GetInt(keys::kKenaDenda, -1), 1);
    EXPECT_EQ(f.store.GetInt(keys::kHariJatuhTempoKos, -1), 14);

    // Saves the moved clock, so the restart resumes on day 9 and not at an earlier time.
    clock->SaveTime();
    f.Load();  // a restart: the clock and the rent come back from the store
    KosManager* kos = Kos(f);
    EXPECT_FALSE(kos->kosTelahDibayar);
    EXPECT_TRUE(kos->kenaDenda);
    EXPECT_EQ(kos->hariJatuhTempoKos, 14);
    f.SetMoney(1000000);
    f.Open("IbuKos", "ButtonIbuKos", "PanelIbuKos");
    // The scene's own rent applies here, with a fine of a tenth of it in whole rupiah.
    EXPECT_EQ(f.TextOf("TextTotalBiaya"),
              "Total Biaya: " + std::to_string(kos->hargaKos + kos->hargaKos / 10));
    ASSERT_TRUE(f.Tap("TombolBayarKos"));
    EXPECT_TRUE(kos->kosTelahDibayar);
    EXPECT_FALSE(kos->kenaDenda);

    // Paid on day 9: nothing more until day 14 at 06:00.
    clock = f.engine.FindObjectOfType<WorldTime>();
    const TimeSpan dueAgain = TimeSpan::FromDays(14) + TimeSpan::FromHours(6);
    // Stops one minute before 06:00 on day 14, where the rent must still count as paid.
    clock->CheckAndInvokeSchedules(clock->currentTime, dueAgain - TimeSpan::FromMinutes(1));
    EXPECT_TRUE(kos->kosTelahDibayar);
    // A span that starts and ends on the due moment still sets it off. The next due day moves on
    // to 14 + 7 = 21, and no fine comes yet.
    clock->CheckAndInvokeSchedules(dueAgain, dueAgain);
    EXPECT_FALSE(kos->kosTelahDibayar);
    EXPECT_FALSE(kos->kenaDenda);
    EXPECT_EQ(kos->hariJatuhTempoKos, 21);
}

TEST(Kos, a_clock_far_past_the_due_day_catches_up_in_one_step) {
    ServiceStreet f;
    // Saved by another session (the street's own clock saves as it goes, so this comes after it).
    f.Load([&] { f.store.SetString(keys::kSavedTime, "700.07:00:00"); });
    // Day 700 is the hundredth multiple of seven and 07:00 is past the hour, so that week's rent
    // has just fallen due and the next is day 707. The weeks missed before it leave the fine.
    KosManager* kos = Kos(f);
    EXPECT_FALSE(kos->kosTelahDibayar);
    EXPECT_TRUE(kos->kenaDenda);
    EXPECT_EQ(kos->hariJatuhTempoKos, 707);
}

TEST(Kos, an_advert_pays_the_rent_whatever_its_state_and_one_that_cannot_be_shown_changes_nothing) {
    AdvertStreet f;
    LateRentOf300(f);
    f.SetMoney(5000);
    f.Open("IbuKos", "ButtonIbuKos", "PanelIbuKos");
    ASSERT_TRUE(f.AdvertReady());
    // The advert is ready but the connection is forced off, so both flags must keep their late
    // state.
    f.house->settings().forceNoInternet = true;
    ASSERT_TRUE(f.Tap("TombolIklanKos"));
    f.Run(0.5f);
    EXPECT_FALSE(Kos(f)->kosTelahDibayar);
    EXPECT_TRUE(Kos(f)->kenaDenda);
    f.house->settings().forceNoInternet = false;

    // A full showing clears the rent and the fine together.
    f.WatchAdvert("TombolIklanKos");
    EXPECT_TRUE(Kos(f)->kosTelahDibayar);
    EXPECT_FALSE(Kos(f)->kenaDenda);
    EXPECT_EQ(f.Money(), 5000) << "the advert pays, not the wallet";
    EXPECT_EQ(f.TextOf("TextStatus"), "Sudah Dibayar");
}

}  // namespace
}  // namespace narik
