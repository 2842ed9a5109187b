/*
 * Turns dotted version text into four integers and back. Parse cuts off one piece per round, and
 * parts that are not given stay at -1. ToString uses that value to decide where to stop.
 */
#include "platform/engine/Version.h"

#include <array>
#include <charconv>
#include <system_error>

#include "platform/engine/Format.h"

namespace narik {

namespace {

constexpr std::size_t kMinParts = 2;
constexpr std::size_t kMaxParts = 4;

std::optional<int> ParsePart(std::string_view part) {
    // The digit check comes before from_chars, which would accept a minus sign; a value too large
    // for int comes back as an error.
    if (part.empty()) return std::nullopt;
    for (char c : part)
        if (c < '0' || c > '9') return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Version> Version::Parse(std::string_view text) {
    text = format::TrimWhiteSpace(text);
    std::array<int, kMaxParts> parts{kUndefined, kUndefined, kUndefined, kUndefined};
    std::size_t count = 0;
    for (;;) {
        std::size_t dot = text.find('.');
        std::string_view piece = text.substr(0, dot);
        // Refuses a fifth part before it could be stored past the end of the array.
        if (count == kMaxParts) return std::nullopt;
        auto value = ParsePart(piece);
        if (!value) return std::nullopt;
        parts[count++] = *value;
        // Leaving the loop after the last piece means that "1.2." still yields an empty third
        // piece, which fails.
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    if (count < kMinParts) return std::nullopt;
    return Version(parts[0], parts[1], parts[2], parts[3]);
}

std::string Version::ToString() const {
    std::string text = std::to_string(major_) + "." + std::to_string(minor_);
    if (build_ >= 0) {
        text += "." + std::to_string(build_);
        if (revision_ >= 0) text += "." + std::to_string(revision_);
    }
    return text;
}

}  // namespace narik
