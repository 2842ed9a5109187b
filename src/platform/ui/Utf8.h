#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace narik::utf8 {

// Decodes the code point starting at `index` and moves `index` past it; malformed bytes read as
// U+FFFD one byte at a time, so broken text still shows and never loops.
char32_t Next(std::string_view text, std::size_t& index);
void Append(std::string& out, char32_t codepoint);
// Start of the code point before `index` (0 at the start).
std::size_t PreviousBoundary(std::string_view text, std::size_t index);
std::size_t NextBoundary(std::string_view text, std::size_t index);
std::size_t Length(std::string_view text);  // in code points

inline constexpr char32_t kNoBreakSpace = 0x00A0;

}  // namespace narik::utf8
