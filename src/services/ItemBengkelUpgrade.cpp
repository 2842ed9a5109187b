/*
 * Shows one upgrade as marks and a price, and sells its next level. SetUp loads the level and the
 * maximum that ButtonUpgrade checks, so it has to run before a purchase;
 * BengkelManager::ChangePanel calls it once the row is active. A purchase pays, raises the level,
 * stores it, applies it to the motorcycle and redraws.
 */
#include "services/ItemBengkelUpgrade.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/CanvasManager.h"
#include "core/GameManager.h"
#include "core/StoreKeys.h"
#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/BengkelManager.h"
#include "services/MotorUpgrades.h"

namespace narik {

namespace {

// MotorUpgrades::Start joins the same stems and names to read these values, so the two must change
// together.
std::string KeyOf(std::string_view stem, EnumUpgradeMotor kind) {
    return std::string(stem) + std::string(Name(kind));
}

}  // namespace

KeyValueStore* ItemBengkelUpgrade::store() const { return engine().service<KeyValueStore>(); }

void ItemBengkelUpgrade::Start() {
    if (buttonUpgrade)
        buttonUpgrade->onClick.AddListener(this, "ItemBengkelUpgrade.ButtonUpgrade",
                                           [this] { ButtonUpgrade(); });
}

void ItemBengkelUpgrade::SetUp() {
    const int marks = static_cast<int>(listImagePoin.size());
    // Held at kMinMaxLevel or more even with few or no marks, which keeps the bounds of the clamp
    // below in order.
    const int highest = std::max(kMinMaxLevel, marks - 1);
    KeyValueStore* s = store();
    const std::string maxKey = KeyOf(keys::kMaxLevelUpgrade, typeUpgrade);
    if (s && s->HasKey(maxKey)) {
        tempMaxLevel = std::clamp(s->GetInt(maxKey, kMinMaxLevel), kMinMaxLevel, highest);
    } else {
        // The upper end is left out of the draw, hence the + 1: six marks give 3, 4 or 5.
        tempMaxLevel = engine().random().Range(kMinMaxLevel, highest + 1);
        if (s) s->SetInt(maxKey, tempMaxLevel);
    }
    tempCurrentLevel =
        s ? std::clamp(s->GetInt(KeyOf(keys::kLevelUpgrade, typeUpgrade), 0), 0, tempMaxLevel) : 0;
    RefreshUI();
}

int ItemBengkelUpgrade::NextPrice() const {
    // Multiplied in 64 bits and then capped to int. With tempPrice 1000 at level 2, the next level
    // costs 3000.
    const std::int64_t price = static_cast<std::int64_t>(tempPrice) * (tempCurrentLevel + 1);
    return static_cast<int>(std::min<std::int64_t>(price, std::numeric_limits<int>::max()));
}

void ItemBengkelUpgrade::RefreshUI() {
    if (textPrice) textPrice->text = GameManager::ConvertStringMoney(NextPrice());
    for (std::size_t i = 0; i < listImagePoin.size(); ++i) {
        Image* mark = listImagePoin[i];
        if (!mark) continue;
        const int at = static_cast<int>(i);
        // With level 2, maximum 4 and six marks, marks 0 and 1 are bought, 2 and 3 can still be
        // bought, and 4 and 5 are locked.
        mark->color = at < tempCurrentLevel ? colorCurrentLevel
                      : at < tempMaxLevel   ? colorMaxLevel
                                            : colorLockedLevel;
    }
}

void ItemBengkelUpgrade::ButtonUpgrade() {
    // Before SetUp both levels are 0, so a press buys nothing.
    if (tempCurrentLevel >= tempMaxLevel) return;
    GameManager* wallet = GameManager::Instance;
    if (!wallet) return;
    const int price = NextPrice();
    if (wallet->Money() < price) {
        if (CanvasManager::instance)
            CanvasManager::instance->SetPanel(EnumIconType::Bengkel, EnumPanelUI::SaldoKurang, true);
        return;
    }
    wallet->AddMoney(-static_cast<std::int64_t>(price));
    if (BengkelManager* bengkel = bengkelManager ? bengkelManager : wallet->bengkelManager)
        bengkel->d_TotalBayar += price;
    ++tempCurrentLevel;
    if (KeyValueStore* s = store()) s->SetInt(KeyOf(keys::kLevelUpgrade, typeUpgrade), tempCurrentLevel);
    if (motorUpgrades) motorUpgrades->Apply(typeUpgrade, tempCurrentLevel);
    RefreshUI();
}

}  // namespace narik
