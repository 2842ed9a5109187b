/*
 * Checks how the wallet writes amounts as text, grants the starting bonus and keeps money in a
 * real store inside a temporary directory. WalletScene opens the store, wires two balance texts to
 * the canvas manager and runs one frame; the tests then compare the money, the texts and the
 * stored keys. Tests that need an earlier save write it in an inner block, so that store is closed
 * before the scene opens the same directory. The bonus hangs on one flag key: without it 50000 is
 * added, with it the saved amount stands.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <memory>

#include "core/CanvasManager.h"
#include "core/GameManager.h"
#include "core/StoreKeys.h"
#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

namespace narik {
namespace {

// Dots part the digits in threes from the right, so 1234567 becomes Rp.1.234.567 and 999 gets
// none. A minus sign comes after the prefix, as in Rp.-2.500.
TEST(Money, text_form_is_rp_and_indonesian_groups) {
    struct Case {
        int value;
        const char* text;
    } cases[] = {{50000, "Rp.50.000"}, {15000, "Rp.15.000"}, {999, "Rp.999"},           {0, "Rp.0"},
                 {100, "Rp.100"},      {1000, "Rp.1.000"},   {1234567, "Rp.1.234.567"}, {-2500, "Rp.-2.500"}};
    for (const Case& c : cases) EXPECT_EQ(GameManager::ConvertStringMoney(c.value), c.text) << c.value;
}

// One scene's wallet on the real SQLite store in `dir`: the phone's balance text and one other.
struct WalletScene {
    // Declared before store, because members are initialised in declaration order and store is
    // taken from this engine's services.
    Engine engine;
    KeyValueStore& store;
    Text* phoneText = nullptr;
    Text* panelText = nullptr;
    GameManager* wallet = nullptr;

    explicit WalletScene(const std::filesystem::path& dir)
        : store(engine.services().Provide<KeyValueStore>(KeyValueStore::Open(dir))) {
        auto& canvas = engine.CreateObject("CanvasManager").AddComponent<CanvasManager>();
        phoneText = &engine.CreateObject("SaldoHP").AddComponent<Text>();
        panelText = &engine.CreateObject("SaldoBank").AddComponent<Text>();
        canvas.textSaldoHP = phoneText;
        canvas.allTextSaldo = {panelText};
        // Added once the canvas holds both texts, so they are in place when the first frame runs.
        wallet = &engine.CreateObject("GameManager").AddComponent<GameManager>();
        engine.Frame(1.f / 60);
    }
};

TEST(GameManager, fresh_install_starts_with_the_bonus_and_flags_it_on_disk) {
    test::TempDir dir;
    {
        WalletScene s(dir.Path());
        EXPECT_EQ(GameManager::Instance, s.wallet);
        EXPECT_EQ(s.wallet->Money(), 50000);
        EXPECT_EQ(s.phoneText->text, "Rp.50.000");
        EXPECT_EQ(s.panelText->text, "Saldo: Rp.50.000");
        ASSERT_TRUE(s.store.Flush());
    }
    auto reopened = KeyValueStore::Open(dir.Path());
    // The -1 default cannot pass for a saved amount, so a missing key fails here.
    EXPECT_EQ(reopened->GetInt(keys::kSaldo, -1), 50000);
    EXPECT_EQ(reopened->GetInt(keys::kTambahSaldo, -1), 1);
    EXPECT_EQ(reopened->GetInt(keys::kPreAlphaUser, -1), 1);
}

TEST(GameManager, second_start_loads_the_saved_money_without_a_second_bonus) {
    test::TempDir dir;
    {
        WalletScene first(dir.Path());
        first.wallet->SetMoney(12300);  // spent at the station
        EXPECT_EQ(first.panelText->text, "Saldo: Rp.12.300");
    }  // the store flushes as it closes
    WalletScene second(dir.Path());
    // A second bonus would make this 62300.
    EXPECT_EQ(second.wallet->Money(), 12300);
    EXPECT_EQ(second.phoneText->text, "Rp.12.300");
    second.wallet->SetMoney(second.wallet->Money() + 15000);
    // 12300 + 15000, read from the store with no frame or flush in between.
    EXPECT_EQ(second.store.GetInt(keys::kSaldo), 27300);
    EXPECT_EQ(second.phoneText->text, "Rp.27.300");
}

TEST(GameManager, missing_saldo_with_the_bonus_given_reads_as_zero) {
    test::TempDir dir;
    {
        auto store = KeyValueStore::Open(dir.Path());
        store->SetInt(keys::kTambahSaldo, 1);
    }
    WalletScene s(dir.Path());
    EXPECT_EQ(s.wallet->Money(), 0);
    EXPECT_EQ(s.phoneText->text, "Rp.0");
    // Reading 0 and not the -1 default shows that the start wrote the missing amount.
    EXPECT_EQ(s.store.GetInt(keys::kSaldo, -1), 0);
}

TEST(GameManager, the_bonus_lands_on_top_of_a_saved_amount) {
    test::TempDir dir;
    {
        auto store = KeyValueStore::Open(dir.Path());
        // An amount without the bonus flag: 7000 + 50000 gives 57000.
        store->SetInt(keys::kSaldo, 7000);
    }
    WalletScene s(dir.Path());
    EXPECT_EQ(s.wallet->Money(), 57000);
}

TEST(GameManager, money_holds_at_the_32_bit_limits_instead_of_wrapping) {
    test::TempDir dir;
    {
        auto store = KeyValueStore::Open(dir.Path());
        store->SetInt(keys::kTambahSaldo, 1);
        // 3647 below INT_MAX, so a fare of 15000 goes past the limit.
        store->SetInt(keys::kSaldo, 2147480000);
    }
    WalletScene s(dir.Path());
    s.wallet->AddMoney(15000);  // a fare that once made it -2147477696
    EXPECT_EQ(s.wallet->Money(), INT_MAX);
    EXPECT_EQ(s.store.GetInt(keys::kSaldo), INT_MAX);
    s.wallet->AddMoney(15000);
    EXPECT_EQ(s.wallet->Money(), INT_MAX);
    s.wallet->SetMoney(INT_MIN + 10);
    s.wallet->AddMoney(-500);
    EXPECT_EQ(s.wallet->Money(), INT_MIN);
    // 2^40 does not fit an int; cut to 32 bits it would be 0 and leave the money at INT_MIN.
    s.wallet->AddMoney(std::int64_t{1} << 40);
    EXPECT_EQ(s.wallet->Money(), INT_MAX);
}

// The save as a hand edit or another tool may leave it: rows written with the kind check off.
void TamperSave(const std::filesystem::path& dir, const std::string& sql) {
    { KeyValueStore::Open(dir)->SetInt(keys::kPreAlphaUser, 1); }
    // The store opened and closed above has created the file, so plain SQLite can now insert rows
    // into it.
    sqlite3* db = nullptr;
    sqlite3_open((dir / KeyValueStore::kFileName).c_str(), &db);
    ASSERT_EQ(
        sqlite3_exec(db, ("PRAGMA ignore_check_constraints=1; " + sql).c_str(), nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
}

TEST(GameManager, a_saldo_of_another_kind_is_the_players_money_and_a_bad_one_is_never_overwritten_by_0) {
    struct Case {
        // The kind and value columns of the row, pasted into the INSERT as they stand.
        const char* saldo;
        int money;
    } cases[] = {{"'int', '70100'", 70100},
                 {"'string', '70100'", 70100},
                 {"'float', 70100.0", 70100},
                 {"'int', 'tujuh puluh ribu'", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saldo);
        test::TempDir dir;
        // The bonus flag is set as well, or the first row would come to 120100.
        TamperSave(dir.Path(), std::string("INSERT INTO prefs VALUES('saldo', ") + c.saldo +
                                   "); INSERT INTO prefs VALUES('tambahSaldo', 'flag', 1)");
        {
            WalletScene s(dir.Path());
            EXPECT_EQ(s.wallet->Money(), c.money) << "and no second starting bonus";
            EXPECT_EQ(s.phoneText->text, GameManager::ConvertStringMoney(c.money));
        }
        auto reopened = KeyValueStore::Open(dir.Path());
        // Zero marks the row that holds no number: its text must survive the scene's run, while
        // the others must read back as ints.
        if (c.money == 0)
            EXPECT_EQ(reopened->GetString(keys::kSaldo), "tujuh puluh ribu") << "left as it was";
        else
            EXPECT_EQ(reopened->GetInt(keys::kSaldo, -1), c.money);
    }
}

}  // namespace
}  // namespace narik
