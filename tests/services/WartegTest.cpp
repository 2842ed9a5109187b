#include <gtest/gtest.h>

#include <string>

#include "player/StaminaPlayer.h"
#include "scenes/kota/WartegUi.h"
#include "services/ItemWarteg.h"
#include "services/WartegManager.h"
#include "tests/services/ServiceStreet.h"

namespace narik {
namespace {

using test::ServiceStreet;

struct Warteg : ServiceStreet {
    StaminaPlayer* stamina = nullptr;
    WartegManager* warteg = nullptr;
    Warteg() {
        stamina = engine.FindObjectOfType<StaminaPlayer>();
        stamina->staminaDecreaseRate = 0.f;  // held where each test puts it
        warteg = engine.FindObjectOfType<WartegManager>();
    }
    void SetStamina(float value) {
        stamina->currentStamina = value;
        stamina->UpdateStaminaUI();
    }
    // The buy button of the menu's row `index`.
    GameObject* Buy(int index) const {
        GameObject* row = Shown("Menu" + std::to_string(index));
        Transform* button = row ? row->transform().FindDeep("TombolBeli") : nullptr;
        return button ? &button->gameObject() : nullptr;
    }
    bool TapBuy(int index) { return test::Tap(engine, Buy(index), kFrame); }
};

TEST(Warteg, every_row_shows_its_dish_and_its_button_buys_that_dish_whatever_the_order) {
    Warteg f;
    f.Open("Warteg", "ButtonWarteg", "PanelWarteg");
    ASSERT_EQ(f.warteg->listItem.size(), std::size(kWartegMenu));
    // Bought from the bottom of the menu up, so a button wired to its neighbour would show.
    for (int i = static_cast<int>(std::size(kWartegMenu)) - 1; i >= 0; --i) {
        const WartegDish& dish = kWartegMenu[i];
        const ItemWarteg& item = *f.warteg->listItem[static_cast<std::size_t>(i)];
        EXPECT_EQ(item.textName->text, dish.name);
        EXPECT_EQ(item.textPrice->text, GameManager::ConvertStringMoney(dish.price));
        EXPECT_EQ(item.textStamina->text, "+" + std::to_string(dish.stamina) + "%");
        f.SetMoney(100000);
        f.SetStamina(10.f);
        ASSERT_TRUE(f.TapBuy(i)) << dish.name;
        EXPECT_EQ(f.Money(), 100000 - dish.price) << dish.name;
        EXPECT_FLOAT_EQ(f.stamina->currentStamina, 10.f + static_cast<float>(dish.stamina)) << dish.name;
    }  // the row's own object carries no text: the check above reads its widgets
}

TEST(Warteg, the_menu_is_real_warteg_food_priced_so_a_meal_costs_less_than_a_ride_pays) {
    for (const char* dish : {"Nasi Telur", "Nasi Ayam", "Soto Ayam", "Gado-Gado", "Es Teh Manis"}) {
        bool found = false;
        for (const WartegDish& d : kWartegMenu) found = found || std::string(d.name) == dish;
        EXPECT_TRUE(found) << dish;
    }
    for (const WartegDish& d : kWartegMenu) {
        EXPECT_GT(d.stamina, 0) << d.name;
        EXPECT_LE(d.stamina, 80) << d.name;
        // A fare unit is Rp.15.000: no plate costs more than about a ride and a half.
        EXPECT_LE(d.price, 22500) << d.name;
    }
}

TEST(Warteg, eating_stops_at_80_the_full_price_is_paid_and_exactly_the_money_is_enough) {
    struct Case {
        float before;
        int dish;  // index in the menu
        int money;
        float after;
        int moneyAfter;
        bool refused;
    };
    // Nasi Telur: Rp.10.000, +20.
    for (const Case c : {Case{75.f, 1, 10000, 80.f, 0, false}, Case{30.f, 1, 10000, 50.f, 0, false},
                         Case{95.f, 1, 20000, 80.f, 10000, false}, Case{30.f, 1, 9999, 30.f, 9999, true}}) {
        Warteg f;
        f.Open("Warteg", "ButtonWarteg", "PanelWarteg");
        f.SetMoney(c.money);
        f.SetStamina(c.before);
        ASSERT_TRUE(f.TapBuy(c.dish));
        EXPECT_FLOAT_EQ(f.stamina->currentStamina, c.after) << c.before << " with " << c.money;
        EXPECT_EQ(f.Money(), c.moneyAfter) << c.before << " with " << c.money;
        EXPECT_EQ(f.Shown("SaldoKurangWarteg") != nullptr, c.refused) << c.before << " with " << c.money;
    }
}

}  // namespace
}  // namespace narik
