// A row of the preferences file as any tool may have left it: a kind text and a cell of any type.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/store/StoreValue.h"

using narik::store::StoredCell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t kindLength = data[0] % 16;
    if (size < 2 + kindLength) return 0;
    const std::string kind(reinterpret_cast<const char*>(data + 2), kindLength);
    StoredCell cell;
    cell.type = static_cast<StoredCell::Type>(data[1] % 5);
    const std::uint8_t* payload = data + 2 + kindLength;
    const std::size_t payloadSize = size - 2 - kindLength;
    if (payloadSize >= sizeof(std::int64_t)) std::memcpy(&cell.integer, payload, sizeof cell.integer);
    if (payloadSize >= sizeof(double)) std::memcpy(&cell.real, payload, sizeof cell.real);
    cell.text.assign(reinterpret_cast<const char*>(payload), payloadSize);

    const narik::store::DecodedRow row = narik::store::DecodeRow(kind, cell);
    const auto asInt = narik::store::AsInt(row.value);
    const auto asFloat = narik::store::AsFloat(row.value);
    const auto asString = narik::store::AsString(row.value);
    // A conversion never invents: a float that reads as an int is that very integer, and a number's
    // text reads back as the number.
    if (asInt && asFloat && static_cast<double>(*asInt) != static_cast<double>(*asFloat)) std::abort();
    if (asInt && std::holds_alternative<std::int32_t>(row.value) && asString &&
        narik::store::AsInt(narik::store::Value(*asString)) != asInt)
        std::abort();
    if (asFloat && std::isnan(*asFloat)) std::abort();
    return 0;
}
