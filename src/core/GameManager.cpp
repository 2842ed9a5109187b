#include "core/GameManager.h"

#include "core/CanvasManager.h"
#include "core/StoreKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"

namespace narik {

void GameManager::Awake() { Instance = this; }

void GameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

KeyValueStore* GameManager::store() const { return engine().service<KeyValueStore>(); }

void GameManager::SetMoney(int value) {
    money = value;
    if (KeyValueStore* s = store())
        s->SetInt(keys::kSaldo, money);
    else
        Log::Warning("GameManager: no store, the money is not saved");
    if (CanvasManager::instance) CanvasManager::instance->RefreshTextSaldo();
}

std::string GameManager::ConvertStringMoney(int value) { return "Rp." + format::N0(value); }

void GameManager::Start() {
    KeyValueStore* s = store();
    if (s && !s->HasKey(keys::kPreAlphaUser)) s->SetInt(keys::kPreAlphaUser, 1);
    SetMoney(s ? s->GetInt(keys::kSaldo, 0) : 0);
    // The bonus lands on top of whatever was saved, once per install.
    if (s && !s->HasKey(keys::kTambahSaldo)) {
        SetMoney(Money() + kStartingBonus);
        s->SetInt(keys::kTambahSaldo, 1);
    }
}

}  // namespace narik
