#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace narik {

class Engine;
class HistoryPrefabCustomer;
class KeyValueStore;
class Transform;

// One finished ride as the history keeps it: a group of keys in the store with the entry's index
// written right after each stem ("nama_customer0", "rating_customer0", ...).
struct RideHistoryEntry {
    std::string nama;
    std::string review;
    std::string harga;  // the fare in plain digits, as shown
    int rating = 0;     // 1..5; 0 when the entry's keys are missing

    // Missing keys read as empty texts and no stars; a stored rating outside 0..5 is held to it.
    static RideHistoryEntry Load(const KeyValueStore& store, int index);
    // The stars of every stored entry below `count`, each held to 0..5, summed in 64 bits. Costs what
    // the store holds, not what `count` says, so a damaged count cannot hang the start.
    static std::int64_t SumOfStoredRatings(const KeyValueStore& store, int count);
    // Calls `visit` with the index and the stars (held to 0..5) of every stored rating below `count`.
    static void ForEachStoredRating(const KeyValueStore& store, int count,
                                    const std::function<void(int index, int stars)>& visit);
    void Save(KeyValueStore& store, int index) const;

    // Copies the history line template into `container`, fills it with this entry and puts it
    // first, so the newest entry is on top. Null (logged) for an unknown template.
    HistoryPrefabCustomer* AddLine(Engine& engine, Transform& container, std::string_view lineTemplate,
                                   int index) const;
};

}  // namespace narik
