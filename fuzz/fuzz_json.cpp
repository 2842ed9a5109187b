// JSON the game reads (a cloud answer, a report): parsed, dumped and parsed again to the same text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/app/JsonValue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool ok = false;
    const narik::JsonValue value = narik::JsonValue::Parse(text, &ok);
    if (!ok) return 0;
    const std::string dumped = value.Dump();
    bool again = false;
    const narik::JsonValue reparsed = narik::JsonValue::Parse(dumped, &again);
    if (!again || reparsed.Dump() != dumped) std::abort();
    return 0;
}
