#include "orders/RideHistoryEntry.h"

#include "core/StoreKeys.h"
#include "orders/HistoryPrefabCustomer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"

namespace narik {

RideHistoryEntry RideHistoryEntry::Load(const KeyValueStore& store, int index) {
    RideHistoryEntry e;
    e.nama = store.GetString(keys::Indexed(keys::kNamaCustomer, index));
    e.review = store.GetString(keys::Indexed(keys::kReviewCustomer, index));
    e.harga = store.GetString(keys::Indexed(keys::kHargaCustomer, index));
    e.rating = store.GetInt(keys::Indexed(keys::kRatingCustomer, index), 0);
    return e;
}

void RideHistoryEntry::Save(KeyValueStore& store, int index) const {
    store.SetString(keys::Indexed(keys::kNamaCustomer, index), nama);
    store.SetString(keys::Indexed(keys::kReviewCustomer, index), review);
    store.SetString(keys::Indexed(keys::kHargaCustomer, index), harga);
    store.SetInt(keys::Indexed(keys::kRatingCustomer, index), rating);
}

HistoryPrefabCustomer* RideHistoryEntry::AddLine(Engine& engine, Transform& container,
                                                 std::string_view lineTemplate, int index) const {
    GameObject* copy = engine.Instantiate(lineTemplate, {}, Quat::Identity(), &container);
    if (!copy) return nullptr;
    auto* line = copy->GetComponent<HistoryPrefabCustomer>();
    if (!line) {
        Log::Error("Riwayat: template \"" + std::string(lineTemplate) + "\" has no HistoryPrefabCustomer");
        engine.Destroy(*copy);
        return nullptr;
    }
    line->historyIndex = index;
    if (line->namaCustomer) line->namaCustomer->text = nama;
    if (line->reviewCustomer) line->reviewCustomer->text = review;
    if (line->hargaCustomer) line->hargaCustomer->text = harga;
    line->ratingStarCustomer = rating;
    line->UpdateStarImages();
    copy->transform().SetLocalPosition({});
    copy->transform().SetLocalRotation(Quat::Identity());
    copy->transform().SetSiblingIndex(0);
    return line;
}

}  // namespace narik
