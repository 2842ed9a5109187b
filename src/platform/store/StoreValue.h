#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace narik::store {

// A row the game cannot read in any kind (a NULL, an integer beyond 32 bits): the key still counts
// as present, reads give the caller's default, and the row stays in the file untouched until the
// game writes a new value over it.
struct Unreadable {
    bool operator==(const Unreadable&) const = default;
};

using Value = std::variant<std::int32_t, float, std::string, Unreadable>;

// Reads of another kind than the one stored, where the conversion loses nothing: the text "70100"
// and the float 70100.0 are the integer 70100, the integer 7 is the float 7 and the text "7".
// Anything that would round, truncate or guess gives nothing.
std::optional<std::int32_t> AsInt(const Value& value);
std::optional<float> AsFloat(const Value& value);
std::optional<std::string> AsString(const Value& value);

// A stored cell as SQLite hands it over, before any kind is applied.
struct StoredCell {
    enum class Type { Integer, Real, Text, Blob, Null };
    Type type = Type::Null;
    std::int64_t integer = 0;
    double real = 0.0;
    std::string text;  // for Text and Blob
};

// What a row of the file reads as. `note` is empty for a row that is exactly what the game writes,
// and otherwise says in a few words what was found (for one warning naming the key).
struct DecodedRow {
    Value value;
    std::string note;
};

// A row's kind says how to read its cell; a cell of another type is read by lossless conversion, or
// as it is stored when its kind cannot hold it (or the kind is none of int, float and string), and
// as Unreadable when nothing holds it.
DecodedRow DecodeRow(std::string_view kind, const StoredCell& cell);

// "int", "float", "string" (or "unreadable", which is never written).
const char* KindName(const Value& value);
// Same kind and same bits (-0 and 0 are different values to store).
bool SameValue(const Value& a, const Value& b);

}  // namespace narik::store
