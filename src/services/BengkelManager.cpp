/*
 * Shows one workshop page at a time and redraws the rows from their current values. Opening the
 * panel, changing tab and finishing a repair all go through ChangePanel. Repairs arrive from
 * ItemBengkelServis::ButtonServis, which has already taken the money, so the Servis methods here
 * set the value to 100 and redraw without touching the wallet.
 */
#include "services/BengkelManager.h"

#include <cmath>

#include "core/CanvasManager.h"
#include "motorcycle/MotorStatus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "services/ItemBengkelServis.h"
#include "services/ItemBengkelUpgrade.h"

namespace narik {

void BengkelManager::Start() {
    if (CanvasManager* canvas = CanvasManager::instance)
        canvas->SetRefreshOnOpen(EnumIconType::Bengkel, [self = RefAs<BengkelManager>()] {
            if (BengkelManager* bengkel = self.get()) bengkel->ChangePanel(0);
        });
    ChangePanel(0);
}

void BengkelManager::ChangePanel(int index) {
    // The open page's own tab is the one that cannot be pressed.
    for (std::size_t i = 0; i < listButtonKategori.size(); ++i)
        if (listButtonKategori[i]) listButtonKategori[i]->interactable = static_cast<int>(i) != index;
    // Pages are switched before the upgrade rows are visited, since that loop asks which rows are
    // active.
    for (std::size_t i = 0; i < listPanelKategori.size(); ++i)
        if (listPanelKategori[i]) listPanelKategori[i]->SetActive(static_cast<int>(i) == index);
    // The rows on show read their kept levels; a new game draws each row's maximum the first time
    // the row is seen, not while the street loads.
    for (ItemBengkelUpgrade* row : listItemUpgrade)
        if (row && row->gameObject().activeInHierarchy()) row->SetUp();
    if (!statMotor) return;
    for (ItemBengkelServis* row : listItemServis) {
        if (!row) continue;
        switch (row->typeServis) {
            case EnumServisMotor::Mesin:
                row->SetUI(statMotor->statMesin);
                break;
            case EnumServisMotor::Oli:
                // Rounded up, so 0.3 of oil left shows as 1% and not as empty.
                row->SetUI(static_cast<int>(std::ceil(statMotor->statOli)));
                break;
            case EnumServisMotor::Aki:
                row->SetUI(statMotor->statAki);
                break;
        }
    }
    statMotor->CheckMotorStat();
}

void BengkelManager::ServisMesin() {
    if (statMotor) statMotor->statMesin = 100;
    ChangePanel(kHalamanServis);
}

void BengkelManager::ServisOli() {
    if (statMotor) statMotor->statOli = 100.f;
    ChangePanel(kHalamanServis);
}

void BengkelManager::ServisAki() {
    if (statMotor) statMotor->statAki = 100;
    ChangePanel(kHalamanServis);
}

}  // namespace narik
