#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/HttpClient.h"

namespace narik {

class CloudDatabase;
struct CloudDatabaseCore;

// A place in the cloud database: the root, or a child below it. Cheap to copy; it outlives the
// database safely (writes through it are then refused).
class DatabaseReference {
  public:
    DatabaseReference() = default;

    // The last part of the path; empty for the root.
    std::string Key() const;
    const std::string& Path() const { return path_; }
    bool IsValid() const { return !core_.expired(); }

    // The child under `key`. A key outside [-0-9A-Za-z_] gives an invalid reference (and a log line):
    // a path made from outside text must not reach other parts of the database.
    DatabaseReference Child(const std::string& key) const;
    // A new child under a freshly generated unique key.
    DatabaseReference Push() const;
    // Sets this child's value to the JSON text. The write is queued durably and sent in the
    // background; the call never waits on the network. False only when it could not be queued (not
    // JSON, the root itself, no database, the queue full).
    bool SetRawJsonValueAsync(std::string_view json) const;

  private:
    friend class CloudDatabase;
    DatabaseReference(std::weak_ptr<CloudDatabaseCore> core, std::string path)
        : core_(std::move(core)), path_(std::move(path)) {}

    std::weak_ptr<CloudDatabaseCore> core_;
    std::string path_;
};

struct CloudDatabaseOptions {
    // The database's address, http(s) with no query; a child at path P is set with an HTTP PUT of its
    // JSON to "<rootUrl>/P.json". Empty: the database is off, writes wait in the queue.
    std::string rootUrl;
    // The durable queue of writes not yet confirmed; empty keeps it in memory.
    std::filesystem::path queueFile;
    HttpLimits limits{5.0, 20.0, 16 * 1024};
    // Wait after a failed send, doubled after every further failure up to the longest wait.
    double firstRetrySeconds = 2.0;
    double longestRetrySeconds = 120.0;
    // Records waiting at most: a database switched off, or away for good, must not fill the device.
    std::size_t maxQueued = 1000;
};

// Our client of the cloud realtime database: writes go into a durable queue first and a worker thread
// delivers them in order, retrying with back-off while the network or the server is away, always to
// the same child so that a reply lost after the server stored a record makes no second copy.
// Writes still queued when the game quits are sent at its next start.
class CloudDatabase {
  public:
    static constexpr std::string_view kQueueFileName = "cloud-queue.sqlite";

    explicit CloudDatabase(CloudDatabaseOptions options);
    // Stops the worker (ending a send under way); what was not confirmed stays queued.
    ~CloudDatabase();
    CloudDatabase(const CloudDatabase&) = delete;
    CloudDatabase& operator=(const CloudDatabase&) = delete;

    DatabaseReference RootReference() const;
    // Writes queued and not yet confirmed by the server.
    std::size_t PendingCount() const;
    bool IsOn() const;

  private:
    std::shared_ptr<CloudDatabaseCore> core_;
};

}  // namespace narik
