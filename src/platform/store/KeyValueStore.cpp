/*
 * Answers reads from a map in memory and writes changes back in groups. Opening tries the file for
 * writing, moves a corrupt one aside, then tries it for reading only, and ends with a database in
 * memory. Set notes each changed key in pending_; Flush passes the current values of those keys to
 * one WriteAll call and clears the set only when that succeeds. Update counts the time and flushes
 * when the interval has passed.
 */
#include "platform/store/KeyValueStore.h"

#include <cmath>
#include <ctime>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/store/StoreDatabase.h"

namespace narik {

using store::StoreDatabase;

namespace {

std::string LocalTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// Renames the file and its WAL companions to name.corrupt-<timestamp>[-n], keeping the pairing SQLite
// needs to open the copy later. Returns the new name of the main file (empty when nothing was moved).
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    std::filesystem::path base = file;
    base += ".corrupt-" + LocalTimestamp();
    std::filesystem::path target = base;
    std::error_code ec;
    // Keeps an earlier copy from being overwritten: a second move within the same second ends in
    // -2, a third in -3.
    for (int n = 2; std::filesystem::exists(target, ec); ++n) {
        target = base;
        target += "-" + std::to_string(n);
    }
    std::filesystem::path moved;
    // The suffix follows the complete new name, so a copy ending in -2 gets a log ending in
    // -2-wal, where SQLite looks for it.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path from = file;
        from += suffix;
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::path to = target;
        to += suffix;
        std::filesystem::rename(from, to, ec);
        if (ec)
            Log::Error("Preferences: cannot move " + from.string() + " aside: " + ec.message());
        else if (*suffix == '\0')
            moved = to;
    }
    return moved;
}

}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() {
    if (!pending_.empty()) Flush();
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& dataDirectory) {
    auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore());
    store->OpenFileOrFallBack(dataDirectory);
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore());
    store->FallBackToMemory();
    return store;
}

void KeyValueStore::OpenFileOrFallBack(const std::filesystem::path& dataDirectory) {
    std::error_code ec;
    std::filesystem::create_directories(dataDirectory, ec);
    if (ec) {
        Log::Error("Preferences: cannot create " + dataDirectory.string() + " (" + ec.message() +
                   "); progress of this session is kept in memory only");
        FallBackToMemory();
        return;
    }
    const std::filesystem::path file = dataDirectory / kFileName;
    // Fills values_ without touching pending_, so loaded entries do not count as changes. Odd keys
    // are noted as warned, which keeps FindForKind quiet about them; this comes first because the
    // next line moves the key away.
    const StoreDatabase::Loader load = [this](std::string key, Value value, bool odd) {
        if (odd) warnedKeys_.insert(key);
        values_.insert_or_assign(std::move(key), std::move(value));
    };
    StoreDatabase::Result result = StoreDatabase::OpenFile(file, &load, database_);
    if (result.status == StoreDatabase::Status::Corrupt && std::filesystem::exists(file, ec)) {
        // A load that broke off may have delivered some entries already, and they must not mix
        // with the fresh store.
        values_.clear();
        std::filesystem::path moved = MoveAside(file);
        if (moved.empty()) {
            // The bad file is still in place, so no fresh one can be made under its name.
            result.status = StoreDatabase::Status::Unavailable;
        } else {
            Log::Error("Preferences: " + file.string() + " is not a usable preferences file (" +
                       result.reason + "); moved aside to " + moved.string() + ", starting fresh");
            result = StoreDatabase::OpenFile(file, &load, database_);
        }
    }
    if (result.status == StoreDatabase::Status::Ok) {
        filePath_ = file;
        return;
    }
    // Drops whatever the failed open loaded before the read-only attempt or the fallback starts
    // filling the store.
    values_.clear();
    // A file another program holds may be halfway through a change: it is not read behind its back.
    if (!result.busy && OpenReadOnly(file, result.reason)) return;
    Log::Error("Preferences: cannot use " + file.string() + " (" + result.reason +
               "); progress of this session is kept in memory only");
    FallBackToMemory();
}

bool KeyValueStore::OpenReadOnly(const std::filesystem::path& file, const std::string& whyNotWritable) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    if (exists) {
        const StoreDatabase::Loader load = [this](std::string key, Value value, bool odd) {
            if (odd) warnedKeys_.insert(key);
            values_.insert_or_assign(std::move(key), std::move(value));
        };
        if (StoreDatabase::LoadReadOnly(file, load).status != StoreDatabase::Status::Ok) {
            values_.clear();
            return false;
        }
    } else if (ec || !std::filesystem::is_directory(file.parent_path(), ec)) {
        // A missing file is accepted only if its directory exists, since a later flush has to
        // create the file there.
        return false;
    }
    // Nothing can be overwritten by a later write: the file holds what we loaded, or there is none yet.
    filePath_ = file;
    writeState_ = WriteState::ReadOnly;
    Log::Error("Preferences: " + file.string() +
               (exists ? " can be read but not written" : " cannot be made") + " (" + whyNotWritable +
               "); playing on with " + (exists ? "the saved progress" : "a fresh store") +
               " and trying to save again at every flush");
    return true;
}

void KeyValueStore::FallBackToMemory() {
    database_ = StoreDatabase::OpenMemory();
    // The empty path makes IsPersistent false and keeps Flush from trying to reopen a file.
    filePath_.clear();
    if (!database_) Log::Error("Preferences: cannot open even an in-memory database; nothing will be saved");
}

const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

template <typename Kind>
const KeyValueStore::Value* KeyValueStore::FindForKind(std::string_view key, const char* kindName) const {
    const Value* value = Find(key);
    if (value && !std::holds_alternative<Kind>(*value) && !warnedKeys_.contains(key)) {
        warnedKeys_.emplace(key);
        Log::Warning("Preferences: \"" + std::string(key) + "\" holds " + store::KindName(*value) +
                     ", read as " + kindName +
                     (std::holds_alternative<std::string>(*value) ? " from its text" : ""));
    }
    // Returned even when the kind differs: the getters convert it themselves and use the default
    // when the conversion gives nothing.
    return value;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return FindInt(key).value_or(defaultValue);
}

std::optional<int> KeyValueStore::FindInt(std::string_view key) const {
    const Value* value = FindForKind<std::int32_t>(key, "int");
    if (!value) return std::nullopt;
    return store::AsInt(*value);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = FindForKind<float>(key, "float");
    return value ? store::AsFloat(*value).value_or(defaultValue) : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = FindForKind<std::string>(key, "string");
    if (value)
        if (std::optional<std::string> text = store::AsString(*value)) return *text;
    return std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyValueStore::ForEachKeyWithPrefix(std::string_view prefix,
                                         const std::function<void(std::string_view key)>& visit) const {
    // The map is sorted, so keys with one prefix are neighbours: for "car." the walk starts at
    // "car.a" and ends at "cat". Inserting into a map leaves its iterators valid, so a visit that
    // sets a key does not break the loop.
    for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.starts_with(prefix); ++it)
        visit(it->first);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Set(key, Value(static_cast<std::int32_t>(value)));
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Warning("Preferences: refused to store NaN under \"" + std::string(key) + "\"");
        return;
    }
    Set(key, Value(value));
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Set(key, Value(std::string(value)));
}

void KeyValueStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        // Rewriting what the file already holds would only cost a flush.
        if (store::SameValue(it->second, value) && !pending_.contains(key)) return;
        it->second = std::move(value);
    }
    // Being a set, it holds a key once however often it is written, and the flush takes the latest
    // value.
    pending_.insert(it->first);
}

bool KeyValueStore::ReopenForWriting() {
    // No loader is passed: the values in memory may be newer than the file's and must not be
    // replaced by them.
    StoreDatabase::Result result = StoreDatabase::OpenFile(filePath_, nullptr, database_);
    return result.status == StoreDatabase::Status::Ok;
}

void KeyValueStore::NoteFlushFailure(const std::string& error) {
    // Counted before the early return, so the message that ends the run gives the full number for
    // a read-only file too.
    ++failedFlushes_;
    // A read-only file was announced when it was opened; a run of failures is announced once.
    if (writeState_ == WriteState::ReadOnly) return;
    writeState_ = WriteState::Failing;
    if (failedFlushes_ == 1)
        Log::Error("Preferences: flush failed (" + error + "); keeping " + std::to_string(pending_.size()) +
                   " change(s) and trying again at every flush");
}

bool KeyValueStore::Flush() {
    // Reset before the outcome is known, so a failed flush is retried by Update after a full
    // interval and not on the next frame: at 2 seconds and 60 frames a second, about every 120
    // frames.
    secondsSinceFlush_ = 0.0;
    if (pending_.empty()) return true;
    // With no path the reopening is not tried. Otherwise this is where a file that was read-only
    // at the start can become writable during play.
    if (!database_ && (filePath_.empty() || !ReopenForWriting())) {
        NoteFlushFailure(filePath_.empty() ? "no database"
                                           : "cannot open " + filePath_.string() + " for writing");
        return false;
    }
    StoreDatabase::Entries entries;
    entries.reserve(pending_.size());
    for (const std::string& key : pending_) {
        // The key is present, as Set stores the value before queueing the key and no single entry
        // is erased. The pointers stay good because map nodes do not move.
        auto it = values_.find(key);
        entries.emplace_back(&it->first, &it->second);
    }
    std::string error;
    if (!database_->WriteAll(entries, error)) {
        NoteFlushFailure(error);
        return false;
    }
    // Covers a store that was read-only as well as one that was failing; both return to normal
    // here.
    if (writeState_ != WriteState::Ok)
        Log::Info("Preferences: saved again after " + std::to_string(failedFlushes_) + " failed flush(es)");
    writeState_ = WriteState::Ok;
    failedFlushes_ = 0;
    pending_.clear();
    return true;
}

void KeyValueStore::Update(double unscaledSeconds) {
    // The test also leaves out NaN, which would stay in the sum and hold back automatic flushes.
    if (unscaledSeconds > 0.0) secondsSinceFlush_ += unscaledSeconds;
    // Time runs on while nothing waits, so the first change after a quiet spell is written at the
    // next Update.
    if (!pending_.empty() && secondsSinceFlush_ >= autoFlushInterval) Flush();
}

}  // namespace narik
