/*
 * Reads and writes finished rides in the key-value store and turns them into lines of the history
 * list. Load and Save use the same four indexed keys, so they must change together. The rating
 * total is built the other way round: it walks the rating keys that exist and recovers each index
 * from the key's name.
 */
#include "orders/RideHistoryEntry.h"

#include <charconv>
#include <system_error>

#include "core/StoreKeys.h"
#include "orders/HistoryPrefabCustomer.h"
#include "orders/RideRating.h"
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
    e.rating = rating::StoredStars(store.GetInt(keys::Indexed(keys::kRatingCustomer, index), 0));
    return e;
}

namespace {

// The entry index a key's suffix spells in plain decimal ("rating_customer12" -> 12); -1 for any
// other suffix ("rating_customer012", "rating_customer1x").
int IndexOfSuffix(std::string_view suffix) {
    // Leading zeros are refused because "012" and "12" would otherwise both count as entry 12.
    if (suffix.empty() || (suffix.size() > 1 && suffix.front() == '0')) return -1;
    int index = 0;
    auto [end, error] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), index);
    // This turns away text that is not a number, a number too large for int, trailing characters
    // as in "1x", and negative values.
    if (error != std::errc() || end != suffix.data() + suffix.size() || index < 0) return -1;
    return index;
}

}  // namespace

void RideHistoryEntry::ForEachStoredRating(const KeyValueStore& store, int count,
                                           const std::function<void(int index, int stars)>& visit) {
    const std::string_view stem = keys::kRatingCustomer;
    store.ForEachKeyWithPrefix(stem, [&](std::string_view key) {
        const int index = IndexOfSuffix(key.substr(stem.size()));
        // Ratings at or above count are skipped even if their keys are still stored. The order of
        // the visits is the store's, not that of the index.
        if (index >= 0 && index < count) visit(index, rating::StoredStars(store.GetInt(key, 0)));
    });
}

std::int64_t RideHistoryEntry::SumOfStoredRatings(const KeyValueStore& store, int count) {
    std::int64_t total = 0;
    ForEachStoredRating(store, count, [&](int, int stars) { total += stars; });
    return total;
}

// The rating is written as it stands; the limit of 0 to 5 is applied when it is read back.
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
        // The copy is already in the container, so it is removed again rather than left as an
        // unfilled line.
        engine.Destroy(*copy);
        return nullptr;
    }
    line->historyIndex = index;
    if (line->namaCustomer) line->namaCustomer->text = nama;
    if (line->reviewCustomer) line->reviewCustomer->text = review;
    if (line->hargaCustomer) line->hargaCustomer->text = harga;
    line->ratingStarCustomer = rating;
    // The star images take their number from ratingStarCustomer, so it has to be set first.
    line->UpdateStarImages();
    copy->transform().SetLocalPosition({});
    copy->transform().SetLocalRotation(Quat::Identity());
    // Each new line goes to the front, so callers should add entries from oldest to newest: adding
    // 0, 1, 2 shows 2, 1, 0.
    copy->transform().SetSiblingIndex(0);
    return line;
}

}  // namespace narik
