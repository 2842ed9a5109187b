#include "world/WorldTime.h"

#include <string>

#include "core/GameManager.h"
#include "core/StoreKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"

namespace narik {

namespace {

constexpr TimeSpan kOneMinute = TimeSpan::FromMinutes(1);
// Enough of a damaged save to recognise it in the log, not the whole of it.
constexpr std::size_t kLoggedTextLimit = 40;

TimeSpan DefaultTime() { return *TimeSpan::Parse(keys::kDefaultSavedTime); }

}  // namespace

KeyValueStore* WorldTime::store() const { return engine().service<KeyValueStore>(); }

bool WorldTime::ClockStopped() const { return GameManager::Instance && GameManager::Instance->isTesting; }

void WorldTime::Start() {
    LoadTime();
    StartRoutine("AddMinute", AddMinute());
}

void WorldTime::OnApplicationQuit() { SaveTime(); }

// Leaving the scene, by a door or back to the menu, keeps the clock for the next scene. A clock
// that never loaded has nothing of its own to keep and must not overwrite the saved one.
void WorldTime::OnDestroy() {
    if (loaded_) SaveTime();
}

void WorldTime::LoadTime() {
    const KeyValueStore* s = store();
    const std::string text =
        s ? s->GetString(keys::kSavedTime, keys::kDefaultSavedTime) : std::string(keys::kDefaultSavedTime);
    if (const auto parsed = TimeSpan::Parse(text)) {
        currentTime = *parsed;
    } else {
        // The clock runs on from the fresh-install time; the unreadable text stays in the store
        // until the next save replaces it.
        Log::Error("WorldTime: saved time \"" + text.substr(0, kLoggedTextLimit) +
                   "\" cannot be read; the clock starts at 06:00:00 on day 0");
        currentTime = DefaultTime();
    }
    loaded_ = true;
}

void WorldTime::SaveTime() {
    KeyValueStore* s = store();
    if (!s) {
        Log::Warning("WorldTime: no store, the clock is not saved");
        return;
    }
    s->SetString(keys::kSavedTime, currentTime.ToString());
    s->Flush();
}

void WorldTime::AddHours(int hours) {
    const TimeSpan old = currentTime;
    currentTime = old + TimeSpan::FromHours(hours);
    CheckAndInvokeSchedules(old, currentTime);
    SaveTime();
}

void WorldTime::SetTime(int hours, int minutes) {
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) {
        Log::Warning("WorldTime: SetTime(" + std::to_string(hours) + ", " + std::to_string(minutes) +
                     ") is not a time of day; the clock is left alone");
        return;
    }
    const TimeSpan old = currentTime;
    const TimeSpan day = TimeSpan::FromDays(old.Days());
    TimeSpan candidate = day + TimeSpan::FromHms(hours, minutes, 0);
    if (candidate <= old) candidate = day + TimeSpan::FromHms(hours + 24, minutes, 0);
    currentTime = candidate;
    CheckAndInvokeSchedules(old, currentTime);
    SaveTime();
}

void WorldTime::CheckAndInvokeSchedules(TimeSpan oldTime, TimeSpan newTime) {
    for (TimeSpan t = oldTime; t <= newTime;) {
        Announce(t);
        const TimeSpan next = t + kOneMinute;
        if (next <= t) break;  // the end of time: the sum saturated
        t = next;
    }
}

void WorldTime::Announce(TimeSpan t) { WorldTimeChanged.Invoke(*this, t); }

Routine WorldTime::AddMinute() {
    // The first minute comes once every component of the scene has had its first frame, still in
    // this frame, so listeners that subscribe on their first frame hear it.
    co_await WaitUntil([] { return true; });
    nextMinuteAt_ = time().time;
    for (;;) {
        if (!ClockStopped()) currentTime += kOneMinute;
        Announce(currentTime);
        // Counted from the previous minute rather than from this frame, so the clock keeps pace
        // with game time instead of losing a frame every minute.
        nextMinuteAt_ += minuteLength();
        co_await WaitUntil([this] { return time().time >= nextMinuteAt_; });
    }
}

}  // namespace narik
