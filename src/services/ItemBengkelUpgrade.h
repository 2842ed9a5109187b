#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Vec.h"
#include "services/EnumUpgradeMotor.h"

namespace narik {

class BengkelManager;
class Button;
class Image;
class KeyValueStore;
class MotorUpgrades;
class Text;

// One upgrade row of the workshop: a row of level marks and the price of the next level. A bought
// level is the player's for good: the level and the row's maximum (drawn once per new game) are kept
// in the store, and each level changes the motorcycle (see MotorUpgrades).
class ItemBengkelUpgrade : public Component {
  public:
    std::vector<Image*> listImagePoin;
    Button* buttonUpgrade = nullptr;
    Text* textPrice = nullptr;
    EnumUpgradeMotor typeUpgrade = EnumUpgradeMotor::MaxSpeed;
    Color colorCurrentLevel{0.f, 0.95f, 0.f, 1.f};
    Color colorMaxLevel{1.f, 1.f, 1.f, 1.f};
    Color colorLockedLevel{0.5f, 0.5f, 0.5f, 1.f};
    int tempCurrentLevel = 0;
    int tempMaxLevel = 0;
    int tempPrice = 1000;  // level k + 1 costs tempPrice × (k + 1)
    MotorUpgrades* motorUpgrades = nullptr;
    BengkelManager* bengkelManager = nullptr;  // the game manager's when not set

    static constexpr int kMinMaxLevel = 3;

    void Start() override;
    // Reads the kept levels (a new game draws the row's maximum, from 3 to the marks less one, and
    // starts at level 0), then RefreshUI.
    void SetUp();
    void RefreshUI();
    void ButtonUpgrade();
    int NextPrice() const;

  private:
    KeyValueStore* store() const;
};

}  // namespace narik
