/*
 * Connects each listed dish's buy button to a purchase from the shared wallet. Start captures
 * price and stamina by value, so a click uses the numbers read at start-up even if the item
 * changes later.
 */
#include "services/WartegManager.h"

#include "core/CanvasManager.h"
#include "core/GameManager.h"
#include "platform/ui/Button.h"
#include "player/StaminaPlayer.h"
#include "services/ItemWarteg.h"

namespace narik {

void WartegManager::Start() {
    for (ItemWarteg* item : listItem) {
        if (!item) continue;
        item->SetUI();
        if (!item->buttonBuy) continue;
        const int price = item->price;
        const int stamina = item->stamina;
        item->buttonBuy->onClick.AddListener(this, "WartegManager.BuyFood",
                                             [this, price, stamina] { BuyFood(price, stamina); });
    }
}

void WartegManager::BuyFood(int price, int stamina) {
    GameManager* wallet = GameManager::Instance;
    if (!wallet) return;
    // A balance equal to the price is enough: 5000 buys a dish costing 5000.
    if (wallet->Money() < price) {
        if (CanvasManager::instance)
            CanvasManager::instance->SetPanel(EnumIconType::Warteg, EnumPanelUI::SaldoKurang, true);
        return;
    }
    // Widened before the minus, so the negation is done in 64 bits.
    wallet->AddMoney(-static_cast<std::int64_t>(price));
    d_TotalBayar += price;
    if (staminaPlayer) staminaPlayer->IncreaseStaminaWarteg(static_cast<float>(stamina));
}

}  // namespace narik
