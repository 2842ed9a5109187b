/*
 * Decides whether a text is a plain http or https address by its prefix, the first character of
 * its host and a scan for forbidden characters; nothing is resolved or fetched.
 */
#include "platform/net/WebAddress.h"

#include <cctype>
#include <string>

namespace narik {

namespace {

// A text shorter than count gives a shorter prefix, which then fails the comparison.
std::string LowerPrefix(std::string_view text, std::size_t count) {
    std::string prefix(text.substr(0, count));
    for (char& c : prefix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return prefix;
}

bool IsSafeCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) return false;
    return c != '"' && c != '\'' && c != '\\' && c != '`' && c != '<' && c != '>';
}

}  // namespace

bool IsWebAddress(std::string_view address) {
    std::size_t schemeLength = 0;
    if (LowerPrefix(address, 7) == "http://") schemeLength = 7;
    if (LowerPrefix(address, 8) == "https://") schemeLength = 8;
    if (schemeLength == 0) return false;
    const std::string_view rest = address.substr(schemeLength);
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    for (char c : address)
        if (!IsSafeCharacter(c)) return false;
    return true;
}

}  // namespace narik
