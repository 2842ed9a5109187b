/*
 * Queues JSON writes and has one worker thread send them by HTTP PUT. SetRawJsonValueAsync checks
 * a value, adds it to the queue and wakes the worker; Run picks a due record through NextDue, and
 * Deliver sends it and then removes it or sets its back-off. Both sides change the queue under the
 * core's mutex, which the worker releases while a request is under way. References hold the core
 * weakly, so CloudDatabase alone decides how long it lives.
 */
#include "platform/net/CloudDatabase.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/net/PushKey.h"
#include "platform/net/WebAddress.h"
#include "platform/net/WriteQueue.h"

namespace narik {

using Clock = std::chrono::steady_clock;

namespace {

// A refusal that sending the same body again can only repeat: the record is dropped instead of
// being retried for ever. Time-outs and throttling are worth another try.
bool IsPermanentRefusal(long status) {
    // No reply at all (status 0), a 3xx and a 5xx fall outside this range and are retried: 404
    // drops the record, 503 keeps it.
    return status >= 400 && status < 500 && status != 408 && status != 429;
}

std::string WithoutTrailingSlashes(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

bool IsUsableRoot(const std::string& url) {
    // The record's path is appended to the root, so after a '?' or '#' it would end up in the
    // query or fragment instead of naming a record.
    return IsWebAddress(url) && url.find_first_of("?#") == std::string::npos;
}

}  // namespace

struct CloudDatabaseCore {
    CloudDatabaseOptions options;
    WriteQueue queue;
    std::mutex mutex;
    std::condition_variable wake;
    // Atomic because the running HTTP request polls it without holding the mutex.
    std::atomic<bool> stopping{false};
    // Guarded by the mutex. It tells the worker's wait that a new record arrived, also when that
    // happened during a send and nobody was waiting on `wake`.
    bool added = false;
    // Kept in memory only, so after a restart every queued record is due at once.
    std::map<std::int64_t, Clock::time_point> notBefore;  // records waiting out their back-off
    std::thread worker;

    explicit CloudDatabaseCore(CloudDatabaseOptions o) : options(std::move(o)), queue(options.queueFile) {}

    void Run();
    std::optional<QueuedWrite> NextDue(Clock::time_point now, Clock::time_point& earliestLater);
    void Deliver(const QueuedWrite& write);
    Clock::duration BackOff(int failedAttempts) const;
};

// With the default options the first failure waits 2 s, the second 4 s and the sixth 64 s; the
// seventh would give 128 s and is cut to 120 s. Capping the exponent at 30 keeps the power finite
// however often a record fails.
Clock::duration CloudDatabaseCore::BackOff(int failedAttempts) const {
    const double exponent = std::min(failedAttempts - 1, 30);
    const double seconds =
        std::min(options.longestRetrySeconds, options.firstRetrySeconds * std::pow(2.0, exponent));
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Returns the first queued record that is not backing off, so one failing record doesn't hold up
// those behind it. When nothing is due, `earliestLater` is the soonest retry time, or max() if the
// queue is empty. Call with the mutex held.
std::optional<QueuedWrite> CloudDatabaseCore::NextDue(Clock::time_point now,
                                                      Clock::time_point& earliestLater) {
    earliestLater = Clock::time_point::max();
    for (QueuedWrite& write : queue.All()) {
        auto wait = notBefore.find(write.id);
        if (wait == notBefore.end() || wait->second <= now) return std::move(write);
        earliestLater = std::min(earliestLater, wait->second);
    }
    return std::nullopt;
}

void CloudDatabaseCore::Deliver(const QueuedWrite& write) {
    HttpCall call;
    call.method = HttpMethod::Put;
    call.url = WithoutTrailingSlashes(options.rootUrl) + "/" + write.path + ".json";
    call.body = write.json;
    call.contentType = "application/json";
    call.limits = options.limits;
    // Runs without the mutex, so game threads can queue writes during a slow request.
    const HttpResponse response = PerformHttpRequest(call, &stopping);
    if (stopping) return;  // not confirmed: stays queued for the next start
    std::lock_guard lock(mutex);
    if (response.ok) {
        queue.Remove(write.id);
        notBefore.erase(write.id);
        Log::Info("Cloud database: record " + write.path + " stored");
        return;
    }
    if (IsPermanentRefusal(response.status)) {
        queue.Remove(write.id);
        notBefore.erase(write.id);
        Log::Error("Cloud database refused record " + write.path + " (" + response.error + "); dropped");
        return;
    }
    queue.CountFailedAttempt(write.id);
    // `write` was copied before this failure was counted, hence the + 1: a first failure has
    // attempts 0 and asks for BackOff(1).
    const Clock::duration wait = BackOff(write.attempts + 1);
    notBefore[write.id] = Clock::now() + wait;
    Log::Warning("Cloud database: sending record " + write.path + " failed (" + response.error +
                 "); trying again in " +
                 std::to_string(std::chrono::duration_cast<std::chrono::seconds>(wait).count()) + " s");
}

// Holds the mutex except while delivering, so the scan for a due record and the start of the wait
// form one step that no new write can slip between.
void CloudDatabaseCore::Run() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        Clock::time_point later;
        std::optional<QueuedWrite> due = NextDue(Clock::now(), later);
        if (!due) {
            // An empty queue gives max() as the deadline, which can overflow inside the wait; a
            // day replaces it, and waking then merely causes another scan.
            wake.wait_until(lock,
                            later == Clock::time_point::max() ? Clock::now() + std::chrono::hours(24) : later,
                            [this] { return stopping.load() || added; });
            added = false;
            continue;
        }
        lock.unlock();
        Deliver(*due);
        lock.lock();
    }
}

CloudDatabase::CloudDatabase(CloudDatabaseOptions options)
    : core_(std::make_shared<CloudDatabaseCore>(std::move(options))) {
    CloudDatabaseCore& core = *core_;
    if (core.options.rootUrl.empty()) {
        if (core.queue.Size() > 0)
            Log::Info("Cloud database is off; " + std::to_string(core.queue.Size()) + " record(s) wait");
        return;
    }
    if (!IsUsableRoot(core.options.rootUrl)) {
        Log::Error("Cloud database address is not an http(s) address without a query; nothing is sent");
        core.options.rootUrl.clear();
        return;
    }
    // Started last, because the worker reads the options without a lock and they must not change
    // any more.
    core.worker = std::thread([&core] { core.Run(); });
}

CloudDatabase::~CloudDatabase() {
    {
        // Setting the flag under the mutex keeps it from falling between the worker's check of its
        // wait condition and its going to sleep, where the notification would be lost.
        std::lock_guard lock(core_->mutex);
        core_->stopping = true;
    }
    core_->wake.notify_all();
    // A database that is off never started a thread. The join must finish before core_ is
    // released, as the worker holds only a plain reference to the core.
    if (core_->worker.joinable()) core_->worker.join();
}

DatabaseReference CloudDatabase::RootReference() const { return DatabaseReference(core_, {}); }

std::size_t CloudDatabase::PendingCount() const { return core_->queue.Size(); }

bool CloudDatabase::IsOn() const { return core_->worker.joinable(); }

std::string DatabaseReference::Key() const {
    const std::size_t slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

DatabaseReference DatabaseReference::Child(const std::string& key) const {
    if (!IsValidChildKey(key)) {
        Log::Error("Cloud database: refused a child key that is not [-0-9A-Za-z_]");
        // This reference has no core, so writes through it or through children made from it are
        // refused as well.
        return {};
    }
    return DatabaseReference(core_, path_.empty() ? key : path_ + "/" + key);
}

DatabaseReference DatabaseReference::Push() const { return Child(GeneratePushKey()); }

bool DatabaseReference::SetRawJsonValueAsync(std::string_view json) const {
    // The locked pointer keeps the core alive until this call returns, even if the database is
    // destroyed meanwhile.
    std::shared_ptr<CloudDatabaseCore> core = core_.lock();
    if (!core || path_.empty()) {
        Log::Error("Cloud database: a write without a database or to the root itself was refused");
        return false;
    }
    if (!nlohmann::json::accept(json)) {
        Log::Error("Cloud database: refused a value that is not JSON");
        return false;
    }
    {
        // One lock covers the size check and the add, so two threads can't both take the last free
        // place.
        std::lock_guard lock(core->mutex);
        if (core->queue.Size() >= core->options.maxQueued) {
            Log::Warning("Cloud database: " + std::to_string(core->options.maxQueued) +
                         " records already wait to be sent; this one was dropped");
            return false;
        }
        if (!core->queue.Add(path_, json)) return false;
        core->added = true;
    }
    core->wake.notify_all();
    return true;
}

}  // namespace narik
