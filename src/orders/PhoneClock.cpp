/*
 * Writes the device's local time as HH:MM into two optional texts, touching them only when the
 * minute changes.
 */
#include "orders/PhoneClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/ui/Text.h"

namespace narik {

void PhoneClock::Update() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // Minutes since midnight run from 0 to 1439, so the initial -1 matches none and the first
    // Update always writes.
    const int minute = local.tm_hour * 60 + local.tm_min;
    if (minute == shownMinute_) return;
    shownMinute_ = minute;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
    if (statusBarText) statusBarText->text = text;
    if (homeText) homeText->text = text;
}

}  // namespace narik
