#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace narik {

// The device's persistent key-value store: 32-bit ints, 32-bit floats and strings under
// case-sensitive keys, kept in `prefs.sqlite` inside the game's data directory. Every value is loaded
// into memory when the store opens; writes are buffered and reads see them at once. A flush writes all
// buffered changes in one SQLite transaction, so after a crash the file holds either every change of
// a flush or none of them. Keys are never deleted.
//
// The frame loop calls Update every frame, which flushes at most every `autoFlushInterval` seconds of
// real time while changes wait; the application also flushes on quit, on scene change and when the
// window goes to the background. A file that is not a readable preferences database is renamed aside
// (prefs.sqlite.corrupt-YYYYMMDD-HHMMSS) and a fresh store starts; nothing here throws.
//
// Used from the main thread only.
class KeyValueStore {
  public:
    static constexpr double kDefaultAutoFlushInterval = 2.0;
    static constexpr std::string_view kFileName = "prefs.sqlite";

    // Opens, or creates, dataDirectory/prefs.sqlite, creating the directory when it is missing. When no
    // file can be used at all the store still works, in memory only, and says so in the log.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& dataDirectory);
    // A store that lives in memory only, for tests and headless runs.
    static std::unique_ptr<KeyValueStore> OpenInMemory();

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    // Flushes whatever is still buffered.
    ~KeyValueStore();

    // A key that is absent, or that holds another kind of value, reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    // A write replaces the key's value and kind. A NaN float is refused (logged, value kept): it
    // could never be read back as a usable amount and SQLite cannot store it.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Writes every buffered change in one transaction. On failure the changes stay buffered for the
    // next try, an error is logged and false is returned.
    bool Flush();
    // Keys changed since the last successful flush.
    std::size_t PendingCount() const { return pending_.size(); }
    // Called every frame with the frame's unscaled (real) time.
    void Update(double unscaledSeconds);

    // False when the values live only in memory (OpenInMemory, or no usable file).
    bool IsPersistent() const { return !filePath_.empty(); }
    const std::filesystem::path& FilePath() const { return filePath_; }

    double autoFlushInterval = kDefaultAutoFlushInterval;

  private:
    using Value = std::variant<std::int32_t, float, std::string>;
    class Database;

    KeyValueStore();
    void Set(std::string_view key, Value value);
    void OpenFileOrFallBack(const std::filesystem::path& dataDirectory);
    void FallBackToMemory();

    std::unique_ptr<Database> database_;
    std::filesystem::path filePath_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> pending_;
    double secondsSinceFlush_ = 0.0;
};

}  // namespace narik
