/*
 * Holds the chosen outfit as four indices and moves them to and from the key-value store. Awake
 * claims the shared Instance and OnDestroy releases it, so users must expect Instance to be null
 * outside that span.
 */
#include "player/OutfitManager.h"

#include "core/StoreKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"

namespace narik {

void OutfitManager::Awake() { claim_.Claim(Instance, *this); }

void OutfitManager::OnDestroy() { SingleInstance::Release(Instance, *this); }

void OutfitManager::LoadOutfit() {
    const KeyValueStore* store = engine().service<KeyValueStore>();
    // Without a store the indices in memory stay as they are.
    if (!store) return;
    currentHelmetIndex = store->GetInt(keys::kHelmetIndex, 0);
    currentBajuIndex = store->GetInt(keys::kBajuIndex, 0);
    currentCelanaIndex = store->GetInt(keys::kCelanaIndex, 0);
    currentSepatuIndex = store->GetInt(keys::kSepatuIndex, 0);
}

void OutfitManager::SaveOutfit(int helmetIndex, int bajuIndex, int celanaIndex, int sepatuIndex) {
    // Memory is updated before the store is looked up, so the choice still holds for this session
    // when it cannot be written.
    currentHelmetIndex = helmetIndex;
    currentBajuIndex = bajuIndex;
    currentCelanaIndex = celanaIndex;
    currentSepatuIndex = sepatuIndex;
    KeyValueStore* store = engine().service<KeyValueStore>();
    if (!store) {
        Log::Warning("OutfitManager: no store, the outfit is not saved");
        return;
    }
    store->SetInt(keys::kHelmetIndex, helmetIndex);
    store->SetInt(keys::kBajuIndex, bajuIndex);
    store->SetInt(keys::kCelanaIndex, celanaIndex);
    store->SetInt(keys::kSepatuIndex, sepatuIndex);
    store->Flush();
}

}  // namespace narik
