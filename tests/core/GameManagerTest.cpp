#include <gtest/gtest.h>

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
    EXPECT_EQ(second.wallet->Money(), 12300);
    EXPECT_EQ(second.phoneText->text, "Rp.12.300");
    second.wallet->SetMoney(second.wallet->Money() + 15000);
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
    EXPECT_EQ(s.store.GetInt(keys::kSaldo, -1), 0);
}

TEST(GameManager, the_bonus_lands_on_top_of_a_saved_amount) {
    test::TempDir dir;
    {
        auto store = KeyValueStore::Open(dir.Path());
        store->SetInt(keys::kSaldo, 7000);
    }
    WalletScene s(dir.Path());
    EXPECT_EQ(s.wallet->Money(), 57000);
}

}  // namespace
}  // namespace narik
