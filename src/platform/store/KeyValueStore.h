#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/store/StoreValue.h"

namespace narik {

namespace store {
class StoreDatabase;
}

// The device's persistent key-value store: 32-bit ints, 32-bit floats and strings under
// case-sensitive keys, kept in `prefs.sqlite` inside the game's data directory. Every value is loaded
// into memory when the store opens; writes are buffered and reads see them at once. A flush writes all
// buffered changes in one SQLite transaction, so after a crash the file holds either every change of
// a flush or none of them. Keys are never deleted.
//
// The frame loop calls Update every frame, which flushes at most every `autoFlushInterval` seconds of
// real time while changes wait; the application also flushes on quit, on scene change and when the
// window goes to the background. A file that is not a preferences database at all is renamed aside
// (prefs.sqlite.corrupt-YYYYMMDD-HHMMSS) and a fresh store starts. A file that can be read but not
// written (a read-only directory or file, a full disk) is loaded and played on, and every flush tries
// to write again; a file that cannot even be read stays where it is. Nothing here throws.
//
// Used from the main thread only.
class KeyValueStore {
  public:
    static constexpr double kDefaultAutoFlushInterval = 2.0;
    static constexpr std::string_view kFileName = "prefs.sqlite";

    // Whether what the game writes reaches the file.
    enum class WriteState {
        Ok,
        ReadOnly,  // the file was loaded but cannot be opened for writing (yet)
        Failing,   // the last flush failed (a full disk, a lock); the changes wait for the next
    };

    // Opens, or creates, dataDirectory/prefs.sqlite, creating the directory when it is missing. When no
    // file can be used at all the store still works, in memory only, and says so in the log.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& dataDirectory);
    // A store that lives in memory only, for tests and headless runs.
    static std::unique_ptr<KeyValueStore> OpenInMemory();

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    // Flushes whatever is still buffered.
    ~KeyValueStore();

    // A key that is absent, or whose value cannot be read in the asked kind without loss, reads as the
    // default; "70100" stored as text reads as the integer 70100.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The integer under the key; nothing when it is absent or cannot be read as one.
    std::optional<int> FindInt(std::string_view key) const;
    // Present whatever the kind of its value, even one that cannot be read.
    bool HasKey(std::string_view key) const;
    // Every present key that starts with `prefix`, in byte order; the cost is that of the keys found.
    void ForEachKeyWithPrefix(std::string_view prefix,
                              const std::function<void(std::string_view key)>& visit) const;

    // A write replaces the key's value and kind. A NaN float is refused (logged, value kept): it
    // could never be read back as a usable amount and SQLite cannot store it.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Writes every buffered change in one transaction. On failure the changes stay buffered for the
    // next try and false is returned; the first failure of a run of them is logged, and so is the
    // flush that ends it.
    bool Flush();
    // Keys changed since the last successful flush.
    std::size_t PendingCount() const { return pending_.size(); }
    // Called every frame with the frame's unscaled (real) time.
    void Update(double unscaledSeconds);

    // False when the values live only in memory (OpenInMemory, or no readable file).
    bool IsPersistent() const { return !filePath_.empty(); }
    const std::filesystem::path& FilePath() const { return filePath_; }
    WriteState writeState() const { return writeState_; }

    double autoFlushInterval = kDefaultAutoFlushInterval;

  private:
    using Value = store::Value;

    KeyValueStore();
    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    // The value under the key when it holds kind `Kind`; otherwise warns once per key that it is
    // read as another kind.
    template <typename Kind>
    const Value* FindForKind(std::string_view key, const char* kindName) const;
    void OpenFileOrFallBack(const std::filesystem::path& dataDirectory);
    bool OpenReadOnly(const std::filesystem::path& file, const std::string& whyNotWritable);
    void FallBackToMemory();
    bool ReopenForWriting();
    void NoteFlushFailure(const std::string& error);

    std::unique_ptr<store::StoreDatabase> database_;
    std::filesystem::path filePath_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> pending_;
    mutable std::set<std::string, std::less<>> warnedKeys_;
    double secondsSinceFlush_ = 0.0;
    WriteState writeState_ = WriteState::Ok;
    int failedFlushes_ = 0;
};

}  // namespace narik
