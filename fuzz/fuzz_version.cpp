// The version file the version check downloads.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/engine/Version.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto version = narik::Version::Parse(text);
    if (!version) return 0;
    const auto again = narik::Version::Parse(version->ToString());
    // Compares the two written forms rather than the input, so input that ToString spells
    // differently still passes; text that Parse refuses has already returned.
    if (!again || again->ToString() != version->ToString()) std::abort();
    return 0;
}
