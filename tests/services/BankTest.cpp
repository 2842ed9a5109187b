/*
 * Plays the bank panel through its tabs, fields and buttons, then compares the texts shown, the
 * wallet, the BankManager's own figures and the saved keys. A refused action has to leave those
 * amounts as they were, while an accepted one moves them together. Debts and savings from an
 * earlier session are written to the store first and then picked up by Load, after which the
 * manager has to be looked up again. The last test swaps in a street with adverts, where watching
 * one settles the bill.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/StoreKeys.h"
#include "services/AmountText.h"
#include "services/BankManager.h"
#include "tests/services/AdvertStreet.h"

namespace narik {
namespace {

using test::ServiceStreet;

// The street's bank, its panel opened from the button in front of it.
struct Bank : ServiceStreet {
    // Points into the loaded scene, so a test that calls Load fetches it again before using it.
    BankManager* bank = nullptr;
    Bank() {
        // The terms go onto the manager found here. Tests that Load later fetch the new manager
        // without setting the terms again, so their expected figures do not depend on them.
        bank = engine.FindObjectOfType<BankManager>();
        // The terms the figures below are worked out with.
        bank->rateMaximalPinjaman = 3;
        bank->bungaPinjaman = 10;
    }
    void OpenBank(int money) {
        SetMoney(money);
        Open("Bank", "ButtonBank", "PanelBank");
    }
    // The fallback of -1 tells a key that was never written from one holding 0, which matters for
    // a paid bill and for a deposit of nothing.
    int Stored(std::string_view key) const { return store.GetInt(key, -1); }
};

TEST(Bank, the_loan_page_shows_the_ceiling_the_interest_and_the_total_and_holds_the_field_to_the_ceiling) {
    struct Case {
        int money;
        const char* typed;
        const char* field;  // what the field holds after the edit
        const char *ceiling, *interest, *total;
    };
    // The typed values cover an empty field, an amount under the ceiling, one rupiah over it,
    // exactly the ceiling and far above it. Anything over is replaced by the ceiling, so interest
    // and total are worked out from the replaced amount.
    for (const Case c : {
             Case{0, "", "", "Max Pinjaman: Rp.30.000", "Biaya Bunga (10%): Rp.0", "Total Tagihan: Rp.0"},
             Case{0, "999", "999", "Max Pinjaman: Rp.30.000", "Biaya Bunga (10%): Rp.99",
                  "Total Tagihan: Rp.1.098"},
             Case{0, "30001", "30000", "Max Pinjaman: Rp.30.000", "Biaya Bunga (10%): Rp.3.000",
                  "Total Tagihan: Rp.33.000"},
             Case{50000, "180000", "180000", "Max Pinjaman: Rp.180.000", "Biaya Bunga (10%): Rp.18.000",
                  "Total Tagihan: Rp.198.000"},
             Case{50000, "9999999", "180000", "Max Pinjaman: Rp.180.000", "Biaya Bunga (10%): Rp.18.000",
                  "Total Tagihan: Rp.198.000"},
         }) {
        // A new street per case keeps the wallet and the typed text of one case out of the next.
        Bank f;
        f.OpenBank(c.money);
        EXPECT_EQ(f.TextOf("MaxPinjaman"), c.ceiling) << "the page as it opens";
        f.Type("InputPinjaman", c.typed);
        EXPECT_EQ(f.Field("InputPinjaman"), c.field) << c.typed;
        // The ceiling is checked again after typing because it depends on the money held, not on
        // the amount asked for.
        EXPECT_EQ(f.TextOf("MaxPinjaman"), c.ceiling) << c.typed;
        EXPECT_EQ(f.TextOf("BiayaBunga"), c.interest) << c.typed;
        EXPECT_EQ(f.TextOf("TotalTagihanPinjaman"), c.total) << c.typed;
    }
}

TEST(Bank, a_loan_pays_out_at_once_sets_the_bill_and_a_second_loan_replaces_it) {
    Bank f;
    f.OpenBank(50000);
    f.Type("InputPinjaman", "999");
    ASSERT_TRUE(f.Tap("TombolPinjam"));
    // The wallet gains the loan without its interest, 50000 + 999 = 50999, while the bill takes
    // both, 999 + 99 = 1098.
    EXPECT_EQ(f.Money(), 50999);
    EXPECT_EQ(f.bank->totalTagihan, 1098);
    EXPECT_EQ(f.Stored(keys::kPinjamBank), 1098);
    EXPECT_NE(f.Shown("PanelBayarTagihan"), nullptr) << "the bill page, with its bill";
    EXPECT_EQ(f.TextOf("TextTagihan"), "Total Tagihan: Rp.1.098");
    EXPECT_EQ(f.Shown("HalamanPinjaman"), nullptr);

    ASSERT_TRUE(f.Tap("TabPinjaman"));
    // Coming back to the loan page finds the field reset to 0, so the old amount cannot be
    // borrowed again by a stray tap.
    EXPECT_EQ(f.Field("InputPinjaman"), "0");
    f.Type("InputPinjaman", "20000");
    ASSERT_TRUE(f.Tap("TombolPinjam"));
    EXPECT_EQ(f.Money(), 70999);
    // 20000 + 10% = 22000. Adding to the earlier bill would have given 23098.
    EXPECT_EQ(f.bank->totalTagihan, 22000) << "the second loan and its interest, not added to the first";
    EXPECT_EQ(f.Stored(keys::kPinjamBank), 22000);
}

TEST(Bank, paying_the_bill_with_exactly_its_amount_leaves_nothing_and_one_rupiah_short_changes_nothing) {
    Bank f;
    // The bill has to be in the store before Load, since the manager of the new scene takes its
    // debt from there.
    f.store.SetInt(keys::kPinjamBank, 1098);
    f.Load();  // the bill of an earlier session
    f.bank = f.engine.FindObjectOfType<BankManager>();
    // One rupiah less than the bill of 1098, the nearest amount that must be refused.
    f.OpenBank(1097);
    ASSERT_TRUE(f.Tap("TabTagihan"));
    ASSERT_TRUE(f.Tap("TombolBayarTagihan"));
    EXPECT_NE(f.Shown("SaldoKurangBank"), nullptr);
    EXPECT_EQ(f.Money(), 1097);
    EXPECT_EQ(f.Stored(keys::kPinjamBank), 1098);
    ASSERT_TRUE(f.Tap("TombolOke"));
    EXPECT_EQ(f.Shown("SaldoKurangBank"), nullptr);

    // Equality is enough at the bank: 1098 - 1098 leaves 0. The landlady in the Kos tests is
    // stricter and wants more than her total.
    f.SetMoney(1098);
    ASSERT_TRUE(f.Tap("TabTagihan"));
    ASSERT_TRUE(f.Tap("TombolBayarTagihan"));
    EXPECT_EQ(f.Money(), 0);
    // A paid bill is saved as 0 and its key stays, as the fallback of -1 would otherwise show
    // here.
    EXPECT_EQ(f.Stored(keys::kPinjamBank), 0);
    EXPECT_EQ(f.Shown("SaldoKurangBank"), nullptr);
    EXPECT_NE(f.Shown("HalamanPinjaman"), nullptr) << "back on the loan page";
    ASSERT_TRUE(f.Tap("TabTagihan"));
    EXPECT_NE(f.Shown("PanelTidakAdaTagihan"), nullptr);
    EXPECT_EQ(f.Shown("PanelBayarTagihan"), nullptr);
}

TEST(Bank, a_fresh_install_owes_nothing_and_saves_nothing_and_the_terms_promise_no_interest) {
    Bank f;
    f.OpenBank(50000);
    // Opening the panel must not write anything, so the keys themselves are looked for instead of
    // their values.
    EXPECT_FALSE(f.store.HasKey(keys::kPinjamBank));
    EXPECT_FALSE(f.store.HasKey(keys::kTabunganBank));
    ASSERT_TRUE(f.Tap("TabTagihan"));
    EXPECT_NE(f.Shown("PanelTidakAdaTagihan"), nullptr);
    EXPECT_EQ(f.Shown("PanelBayarTagihan"), nullptr);
    ASSERT_TRUE(f.Tap("TabTabungan"));
    EXPECT_EQ(f.TextOf("TextTotalTabungan"), "Total Tabungan: Rp.0");
    EXPECT_EQ(f.TextOf("TextBungaTabungan"), "Tabungan Bertambah 0% Setiap Hari | Biaya Rp.0 / Transaksi");
}

TEST(Bank, savings_move_the_exact_amount_an_empty_field_deposits_0_and_they_outlast_a_restart) {
    Bank f;
    f.OpenBank(50000);
    ASSERT_TRUE(f.Tap("TabTabungan"));
    // An empty field counts as 0 on the savings page and is rewritten as such. The deposit goes
    // through without moving money, yet it creates the savings key, which Stored proves by giving
    // 0 and not -1.
    f.Type("InputTabungan", "");
    ASSERT_TRUE(f.Tap("TombolMenabung"));
    EXPECT_EQ(f.Field("InputTabungan"), "0");
    EXPECT_EQ(f.Money(), 50000);
    EXPECT_EQ(f.Stored(keys::kTabunganBank), 0) << "a deposit of 0 is still a deposit";

    f.Type("InputTabungan", "50000");
    ASSERT_TRUE(f.Tap("TombolMenabung"));
    EXPECT_EQ(f.Money(), 0) << "all of it, exactly the money";
    EXPECT_EQ(f.TextOf("TextTotalTabungan"), "Total Tabungan: Rp.50.000");
    EXPECT_EQ(f.Field("InputTabungan"), "50000") << "the field keeps its amount";
    // One rupiah above the 50000 saved. The refusal uses the same message panel as a bill that
    // cannot be paid.
    f.Type("InputTabungan", "50001");
    ASSERT_TRUE(f.Tap("TombolMenarik"));
    EXPECT_NE(f.Shown("SaldoKurangBank"), nullptr) << "more than the savings";
    EXPECT_EQ(f.Money(), 0);
    ASSERT_TRUE(f.Tap("TombolOke"));
    ASSERT_TRUE(f.Tap("TabTabungan"));
    f.Type("InputTabungan", "20000");
    ASSERT_TRUE(f.Tap("TombolMenarik"));
    EXPECT_EQ(f.Money(), 20000);
    // 50000 - 20000 = 30000 stays in the bank, and the same figure has to come back after the
    // restart below.
    EXPECT_EQ(f.Stored(keys::kTabunganBank), 30000);

    f.Load();  // a restart
    // Another name for the same fixture, not a second street. Only its manager pointer is renewed
    // after the load.
    Bank* again = &f;
    again->bank = f.engine.FindObjectOfType<BankManager>();
    EXPECT_EQ(again->bank->totalTabungan, 30000);
    EXPECT_EQ(again->Money(), 20000);
}

// What cannot be an amount is refused before anything moves, and the field says why; a minus
// above all must never turn a deposit into money from nothing.
TEST(Bank, typed_amounts_that_are_negative_fractional_grouped_or_beyond_32_bits_are_refused_with_the_reason) {
    struct Case {
        const char* typed;
        const char* reason;
    };
    // 2147483648 is one more than the largest signed 32-bit value, 2147483647. Grouped text such
    // as 10.000 is refused even though the panel's own labels print amounts that way.
    const Case cases[] = {
        {"-5000", AmountText::kNegatif},
        {"1.5", AmountText::kBukanBulat},
        {"10.000", AmountText::kBukanBulat},
        {"5,000", AmountText::kBukanBulat},
        {"lima", AmountText::kBukanBulat},
        {"2147483648", AmountText::kTerlaluBesar},
        {"99999999999", AmountText::kTerlaluBesar},
    };
    EXPECT_EQ(std::string(AmountText::kNegatif), "Jumlah tidak boleh negatif");
    Bank f;
    // Savings of 7000 give a withdrawal something to take, so an amount wrongly accepted would
    // show in the figures.
    f.store.SetInt(keys::kTabunganBank, 7000);
    f.Load();
    f.bank = f.engine.FindObjectOfType<BankManager>();
    f.OpenBank(40000);
    for (const Case& c : cases) {
        // Both directions are tried with the same text, because a negative amount would reverse
        // either one.
        for (const char* button : {"TombolMenabung", "TombolMenarik"}) {
            // The loan half of the previous round left another page open, so the savings tab is
            // chosen again before typing.
            ASSERT_TRUE(f.Tap("TabTabungan"));
            f.Type("InputTabungan", c.typed);
            ASSERT_TRUE(f.Tap(button));
            EXPECT_EQ(f.TextOf("InputTabunganPesan"), c.reason) << c.typed << " " << button;
            EXPECT_EQ(f.Money(), 40000) << c.typed << " " << button;
            EXPECT_EQ(f.bank->totalTabungan, 7000) << c.typed << " " << button;
            EXPECT_EQ(f.Stored(keys::kTabunganBank), 7000) << c.typed << " " << button;
            // A malformed amount must be reported beside the field and not as a lack of money.
            EXPECT_EQ(f.Shown("SaldoKurangBank"), nullptr) << c.typed << " " << button;
        }
        ASSERT_TRUE(f.Tap("TabPinjaman"));
        f.Type("InputPinjaman", c.typed);
        // On the loan page the reason is already there after typing, before the button is tapped.
        EXPECT_EQ(f.TextOf("InputPinjamanPesan"), c.reason) << c.typed << " as a loan";
        ASSERT_TRUE(f.Tap("TombolPinjam"));
        EXPECT_EQ(f.Money(), 40000) << c.typed << " as a loan";
        EXPECT_EQ(f.bank->totalTagihan, 0) << c.typed << " as a loan";
        EXPECT_FALSE(f.store.HasKey(keys::kPinjamBank)) << c.typed << " as a loan";
    }
    // A good amount clears the reason.
    ASSERT_TRUE(f.Tap("TabTabungan"));
    f.Type("InputTabungan", "7000");
    ASSERT_TRUE(f.Tap("TombolMenarik"));
    EXPECT_EQ(f.TextOf("InputTabunganPesan"), "");
    // 40000 + 7000 = 47000, which empties the savings. None of the refused rounds before may have
    // left a trace for this sum to hold.
    EXPECT_EQ(f.Money(), 47000);
    EXPECT_EQ(f.bank->totalTabungan, 0);
}

TEST(Bank, an_advert_watched_to_its_close_clears_the_whole_bill_and_one_that_cannot_be_shown_leaves_it) {
    // This street is not the Bank fixture above, so it has no bank pointer and does not set the
    // terms. The bill is given as a finished total.
    test::AdvertStreet f;
    f.store.SetInt(keys::kPinjamBank, 33000);
    f.Load();
    f.SetMoney(1000);
    f.Open("Bank", "ButtonBank", "PanelBank");
    ASSERT_TRUE(f.AdvertReady());
    // With the connection forced off the advert cannot be shown, although one was ready. The short
    // run afterwards gives a wrong reward time to appear.
    f.house->settings().forceNoInternet = true;
    ASSERT_TRUE(f.Tap("TabTagihan"));
    ASSERT_TRUE(f.Tap("TombolIklanTagihan"));
    f.Run(0.5f);
    EXPECT_EQ(f.store.GetInt(keys::kPinjamBank, -1), 33000);
    EXPECT_NE(f.Shown("PanelBayarTagihan"), nullptr);
    f.house->settings().forceNoInternet = false;

    // The same button now leads to a full showing, and the whole 33000 is cleared whatever the
    // wallet holds.
    f.WatchAdvert("TombolIklanTagihan");
    EXPECT_EQ(f.store.GetInt(keys::kPinjamBank, -1), 0);
    EXPECT_EQ(f.engine.FindObjectOfType<BankManager>()->totalTagihan, 0);
    EXPECT_EQ(f.Money(), 1000) << "the advert pays, not the wallet";
    EXPECT_NE(f.Shown("HalamanPinjaman"), nullptr);
}

}  // namespace
}  // namespace narik
