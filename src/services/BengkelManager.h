#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"

namespace narik {

class Button;
class GameObject;
class ItemBengkelServis;
class ItemBengkelUpgrade;
class MotorStatus;

// The workshop's panel: category tabs with a page each, the upgrade rows and the service rows that
// repair the motorcycle's engine, oil and battery to 100.
class BengkelManager : public Component {
  public:
    std::vector<ItemBengkelUpgrade*> listItemUpgrade;
    MotorStatus* statMotor = nullptr;
    std::vector<ItemBengkelServis*> listItemServis;
    std::vector<Button*> listButtonKategori;
    std::vector<GameObject*> listPanelKategori;
    std::int64_t d_TotalBayar = 0;  // rupiah paid for repairs and upgrades in this scene

    static constexpr int kHalamanServis = 1;

    void Start() override;
    void ChangePanel(int index);
    void ServisMesin();
    void ServisOli();
    void ServisAki();
};

}  // namespace narik
