/*
 * Builds keys from a 64-character alphabet, eight characters of time followed by twelve random
 * ones, and checks keys against the same alphabet.
 */
#include "platform/net/PushKey.h"

#include <chrono>
#include <random>
#include <string_view>

namespace narik {

namespace {

// In ASCII order, so that keys compare as their times do.
constexpr std::string_view kAlphabet = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
constexpr int kTimeChars = 8;
constexpr int kRandomChars = 12;
constexpr std::size_t kMaxKeyLength = 128;

}  // namespace

std::string GeneratePushKey(std::uint64_t millisecondsSinceEpoch) {
    std::string key(kTimeChars + kRandomChars, '-');
    // Writes the time as base-64 digits from the right, padding with '-', the zero digit: 64 ms
    // gives 64 % 64 = 0 and then 1, so the key starts "------0-". Eight digits hold 48 bits;
    // higher ones would be dropped.
    for (int i = kTimeChars - 1; i >= 0; --i) {
        key[static_cast<std::size_t>(i)] = kAlphabet[millisecondsSinceEpoch % kAlphabet.size()];
        millisecondsSinceEpoch /= kAlphabet.size();
    }
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    for (int i = 0; i < kRandomChars; ++i)
        key[static_cast<std::size_t>(kTimeChars + i)] = kAlphabet[pick(device)];
    return key;
}

std::string GeneratePushKey() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return GeneratePushKey(
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}

// Accepts more than generated keys: any length up to the limit, with no check of the time part.
bool IsValidChildKey(const std::string& key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    for (char c : key)
        if (kAlphabet.find(c) == std::string_view::npos) return false;
    return true;
}

}  // namespace narik
