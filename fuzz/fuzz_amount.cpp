// An amount typed into a field (the bank's, the station's): a number or nothing, and its digits.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ui/InputField.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto amount = narik::InputField::ParseInteger(text);
    if (amount && narik::InputField::ParseInteger(std::to_string(*amount)) != amount) std::abort();
    return 0;
}
