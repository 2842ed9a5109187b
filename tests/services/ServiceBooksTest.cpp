/*
 * Runs one round of errands through food stall, landlady, bank and workshop in a single street
 * while a RideLedger keeps the books. The report is then checked line by line and as a whole: the
 * end money has to equal the start money plus income less spending. Loans and withdrawals count as
 * income, deposits as spending.
 */
#include <gtest/gtest.h>

#include <string>

#include "bot/RideLedger.h"
#include "core/StoreKeys.h"
#include "motorcycle/MotorStatus.h"
#include "platform/app/JsonValue.h"
#include "services/KosManager.h"
#include "tests/services/ServiceStreet.h"

namespace narik {
namespace {

// A player's errands at every service, kept by the run's books: each kind of payment lands in its
// own line, and the money at the end is the money at the start plus what came in less what went out.
TEST(ServiceBooks, every_service_payment_has_its_line_and_the_books_balance) {
    test::ServiceStreet f;
    // The rent is marked unpaid before the load, so that the landlady has something to charge.
    f.store.SetInt(keys::kKosTelahDibayar, 0);
    f.Load();
    KosManager* kos = f.engine.FindObjectOfType<KosManager>();
    // Installed after the load, on the scene that will be played, and before the first payment so
    // that none is missed.
    RideLedger& ledger = RideLedger::Install(f.engine);
    f.SetMoney(300000);
    f.Frame();

    f.Open("Warteg", "ButtonWarteg", "PanelWarteg");
    ASSERT_TRUE(f.TapIn("Menu1", "TombolBeli"));  // Nasi Telur, Rp.10.000
    ASSERT_TRUE(f.TapIn("PanelWarteg", "TombolTutup"));
    f.Open("IbuKos", "ButtonIbuKos", "PanelIbuKos");
    ASSERT_TRUE(f.Tap("TombolBayarKos"));
    ASSERT_TRUE(f.TapIn("PanelIbuKos", "TombolTutup"));
    f.Open("Bank", "ButtonBank", "PanelBank");
    f.Type("InputPinjaman", "20000");
    ASSERT_TRUE(f.Tap("TombolPinjam"));
    // Borrowing leaves the bill page open, so the pay button can be tapped without choosing a tab.
    ASSERT_TRUE(f.Tap("TombolBayarTagihan"));  // 22000 with its interest
    ASSERT_TRUE(f.Tap("TabTabungan"));
    f.Type("InputTabungan", "5000");
    ASSERT_TRUE(f.Tap("TombolMenabung"));
    f.Type("InputTabungan", "2000");
    ASSERT_TRUE(f.Tap("TombolMenarik"));
    ASSERT_TRUE(f.TapIn("PanelBank", "TombolTutup"));
    // A nearly empty battery makes its service row ask for its price.
    f.engine.FindObjectOfType<MotorStatus>()->statAki = 10;
    f.WalkAway();
    ASSERT_TRUE(f.Mount());
    GameObject* zone = f.Area("Bengkel");
    const Vec3 c = zone->transform().position();
    f.body->SetPosition({c.x + 1.f, 0.3f, c.z}, true);
    f.body->SetVelocity(f.motor->transform().forward() * 3.f);
    // Long enough for the workshop to open and its hold on the scooter to end.
    f.Run(2.2f);
    ASSERT_TRUE(f.Tap("TabServis"));
    ASSERT_TRUE(f.TapIn("ServisAki", "TombolServis"));  // Rp.25.000
    f.Frame();

    JsonValue report = JsonValue::Object();
    ledger.Fill(report);
    const JsonValue spent = report.At("spent");
    const JsonValue received = report.At("received");
    EXPECT_EQ(spent.NumberAt("food"), 10000);
    // Compared with the manager's own price, since the scene's rent is not fixed by this test.
    EXPECT_EQ(spent.NumberAt("rent"), kos->hargaKos);
    EXPECT_EQ(spent.NumberAt("bank"), 22000);
    EXPECT_EQ(spent.NumberAt("savings_deposited"), 5000);
    EXPECT_EQ(spent.NumberAt("workshop"), 25000);
    EXPECT_EQ(received.NumberAt("loan"), 20000);
    EXPECT_EQ(received.NumberAt("savings_withdrawn"), 2000);
    // Fuel has no expected figure of its own but belongs in the sum, because it would lower the
    // end money too.
    double out = 0;
    for (const char* kind : {"fuel", "food", "rent", "workshop", "bank", "savings_deposited"})
        out += spent.NumberAt(kind);
    const double in = received.NumberAt("loan") + received.NumberAt("savings_withdrawn");
    // Income is 20000 + 2000 = 22000, plus any fares. The ledger's end money is then held against
    // the real wallet, so books that agree only with themselves would not pass.
    EXPECT_EQ(report.NumberAt("money_end"),
              report.NumberAt("money_start") + report.NumberAt("fares_paid") + in - out);
    EXPECT_EQ(report.NumberAt("money_end"), f.Money());
    EXPECT_EQ(ledger.spentTotal(), static_cast<std::int64_t>(out));
}

}  // namespace
}  // namespace narik
