/*
 * Carries the wallet from the store to the screen and back: Start reads the saved amount, and from
 * then on SetMoney updates the field, the store and the money texts in that order. AddMoney goes
 * through SetMoney, so the starting bonus is saved like any other change. Without a store the game
 * still plays, with the money held in memory. Start also launches the advert routine.
 */
#include "core/GameManager.h"

#include <optional>

#include "ads/AdBackgroundPanel.h"
#include "ads/AdInterstitial.h"
#include "ads/AdManager.h"
#include "core/CanvasManager.h"
#include "core/Saturating.h"
#include "core/StoreKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/store/KeyValueStore.h"

namespace narik {

void GameManager::Awake() { Instance = this; }

void GameManager::OnDestroy() {
    // A later instance may have taken the pointer over, so only the one still registered clears
    // it.
    if (Instance == this) Instance = nullptr;
}

KeyValueStore* GameManager::store() const { return engine().service<KeyValueStore>(); }

void GameManager::SetMoney(int value) {
    money = value;
    if (KeyValueStore* s = store())
        s->SetInt(keys::kSaldo, money);
    else
        Log::Warning("GameManager: no store, the money is not saved");
    RefreshMoneyTexts();
}

// Nothing stops at zero: 50000 with an amount of -70000 is stored as -20000.
void GameManager::AddMoney(std::int64_t amount) { SetMoney(SaturatingAdd(money, amount)); }

void GameManager::RefreshMoneyTexts() {
    if (CanvasManager::instance) CanvasManager::instance->RefreshTextSaldo();
}

std::string GameManager::ConvertStringMoney(int value) { return "Rp." + format::N0(value); }

void GameManager::Start() {
    KeyValueStore* s = store();
    if (s && !s->HasKey(keys::kPreAlphaUser)) s->SetInt(keys::kPreAlphaUser, 1);
    const std::optional<int> saved = s ? s->FindInt(keys::kSaldo) : std::nullopt;
    // A readable amount, a missing store and a missing key all pass here; only a key that is
    // present but unreadable goes to the else branch.
    if (saved || !s || !s->HasKey(keys::kSaldo)) {
        SetMoney(saved.value_or(0));
    } else {
        // Writing the 0 back would destroy what the player had; the row stays until the money changes.
        Log::Warning("GameManager: \"saldo\" cannot be read as an amount; left as it is, playing with 0");
        money = 0;
        RefreshMoneyTexts();
    }
    // The bonus lands on top of whatever was saved, once per install.
    if (s && !s->HasKey(keys::kTambahSaldo)) {
        AddMoney(kStartingBonus);
        // On a fresh install 0 is stored first, then 50000; this flag keeps the next start from
        // adding the bonus again.
        s->SetInt(keys::kTambahSaldo, 1);
    }
    StartRoutine("ShowAdRoutine", ShowAdRoutine());
}

int GameManager::NextAdvertGap(Engine& engine) {
    return engine.random().Range(kAdvertGapMinSeconds, kAdvertGapEndSeconds);
}

Routine GameManager::ShowAdRoutine() {
    co_await WaitSeconds(kFirstAdvertSeconds);
    for (;;) {
        // Looked up again on each round: with no manager or no interstitial the round shows
        // nothing and the waiting goes on.
        if (AdManager::Instance && AdManager::Instance->interstitial)
            AdManager::Instance->interstitial->ShowInterstitial([](bool) {
                // The result is ignored, so the background panel closes whichever value comes
                // back.
                if (AdBackgroundPanel::instance) AdBackgroundPanel::instance->ClosePanel();
            });
        co_await WaitSeconds(NextAdvertGap(engine()));
    }
}

}  // namespace narik
