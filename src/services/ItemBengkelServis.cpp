/*
 * Draws one condition value and sells its repair. BengkelManager::ChangePanel feeds SetUI; a press
 * runs ButtonServis, which checks the wallet, takes the price, books it and hands over to the
 * manager.
 */
#include "services/ItemBengkelServis.h"

#include <string>

#include "core/CanvasManager.h"
#include "core/GameManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/BengkelManager.h"

namespace narik {

void ItemBengkelServis::Start() {
    if (buttonServis)
        buttonServis->onClick.AddListener(this, "ItemBengkelServis.ButtonServis", [this] { ButtonServis(); });
}

void ItemBengkelServis::SetUI(int valueStat) {
    if (sliderStatus) sliderStatus->SetValueWithoutNotify(static_cast<float>(valueStat));
    if (textStatus) textStatus->text = std::to_string(valueStat) + "%";
    // At 100 there is nothing to repair, so the button is off and its label reads kDiperbaiki
    // instead of the price.
    if (buttonServis) buttonServis->interactable = valueStat < 100;
    if (textButtonPrice)
        textButtonPrice->text = valueStat >= 100 ? kDiperbaiki : GameManager::ConvertStringMoney(priceServis);
}

void ItemBengkelServis::ButtonServis() {
    GameManager* wallet = GameManager::Instance;
    if (!wallet) return;
    // A balance equal to the price is enough.
    if (wallet->Money() < priceServis) {
        if (CanvasManager::instance)
            CanvasManager::instance->SetPanel(EnumIconType::Bengkel, EnumPanelUI::SaldoKurang, true);
        return;
    }
    wallet->AddMoney(-static_cast<std::int64_t>(priceServis));
    BengkelManager* bengkel = bengkelManager ? bengkelManager : wallet->bengkelManager;
    if (!bengkel) return;
    bengkel->d_TotalBayar += priceServis;
    // Each repair ends in ChangePanel, which redraws this row, so SetUI is not called here.
    switch (typeServis) {
        case EnumServisMotor::Mesin:
            return bengkel->ServisMesin();
        case EnumServisMotor::Oli:
            return bengkel->ServisOli();
        case EnumServisMotor::Aki:
            return bengkel->ServisAki();
    }
}

}  // namespace narik
