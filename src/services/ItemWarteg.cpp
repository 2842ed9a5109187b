/*
 * Writes a dish's name, price and stamina gain into its texts, skipping a text that is not set.
 */
#include "services/ItemWarteg.h"

#include "core/GameManager.h"
#include "platform/ui/Text.h"

namespace narik {

void ItemWarteg::SetUI() {
    if (textName) textName->text = name;
    if (textPrice) textPrice->text = GameManager::ConvertStringMoney(price);
    if (textStamina) textStamina->text = "+" + std::to_string(stamina) + "%";
}

}  // namespace narik
