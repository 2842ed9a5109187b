#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace narik {

// A write to the cloud database that has not been confirmed yet: the child's path under the root and
// the JSON it is set to. The path (and so the child's key) is fixed when the write is queued and never
// changes, so sending it again after a lost reply overwrites the same child instead of adding one.
struct QueuedWrite {
    std::int64_t id = 0;  // order of queuing
    std::string path;
    std::string json;
    int attempts = 0;  // sends that failed so far
};

// The writes waiting for the network, in an SQLite file of the data directory. Add commits before it
// returns, so a write the game accepted survives a crash or a kill; a delivered write is removed.
// Safe to use from several threads.
class WriteQueue {
  public:
    // Opens or creates the file; an unusable file leaves a queue in memory only (and a log line).
    // An empty path opens one in memory.
    explicit WriteQueue(const std::filesystem::path& file);
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    // False (and a log line) when the write could not be stored.
    bool Add(std::string_view path, std::string_view json);
    std::vector<QueuedWrite> All() const;
    void Remove(std::int64_t id);
    void CountFailedAttempt(std::int64_t id);
    std::size_t Size() const;
    bool IsPersistent() const { return persistent_; }

  private:
    class Database;

    mutable std::mutex mutex_;
    std::unique_ptr<Database> database_;
    bool persistent_ = false;
};

}  // namespace narik
