// The clock text of a save ("3.07:15:00"): parsed, it writes back as text that parses to the same span.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/engine/TimeSpan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto span = narik::TimeSpan::Parse(text);
    if (!span) return 0;
    const auto again = narik::TimeSpan::Parse(span->ToString());
    if (!again || *again != *span) std::abort();
    (void)span->ToHoursMinutes();
    return 0;
}
