/*
 * Reads SQLite cells as the game's values and converts those values between kinds. AsInt, AsFloat
 * and AsString give nothing rather than a rounded or guessed result. DecodeRow works in two steps:
 * AsStored takes the cell by its own type, then InKind tries to fit it to the row's kind; if that
 * fails, the stored value is kept and a note says so. Nothing here holds state.
 */
#include "platform/store/StoreValue.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace narik::store {

namespace {

// A double holds both limits exactly, so the range test in IntFromDouble is exact; as a float the
// upper limit would round up to 2147483648.
constexpr double kIntLow = static_cast<double>(std::numeric_limits<std::int32_t>::min());
constexpr double kIntHigh = static_cast<double>(std::numeric_limits<std::int32_t>::max());

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "7.5" read as an integer stops at the point and gives nothing, as do " 7" and "+7".
template <typename Number>
std::optional<Number> ParseWhole(const std::string& text) {
    Number parsed{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return parsed;
}

std::optional<std::int32_t> IntFromDouble(double number) {
    // The range test must come before the cast, since converting an out-of-range double to an
    // integer is undefined behaviour.
    if (!std::isfinite(number) || std::trunc(number) != number || number < kIntLow || number > kIntHigh)
        return std::nullopt;
    return static_cast<std::int32_t>(number);
}

}  // namespace

std::optional<std::int32_t> AsInt(const Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    if (const auto* f = std::get_if<float>(&value)) return IntFromDouble(static_cast<double>(*f));
    if (const auto* s = std::get_if<std::string>(&value)) return ParseWhole<std::int32_t>(*s);
    return std::nullopt;
}

std::optional<float> AsFloat(const Value& value) {
    if (const auto* f = std::get_if<float>(&value)) return *f;
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        // 16777217 becomes 16777216.f here; the test below compares as doubles, which hold both
        // numbers exactly, so the difference shows.
        const float f = static_cast<float>(*i);
        // Above 2^24 not every integer has a float of its own.
        if (static_cast<double>(f) != static_cast<double>(*i)) return std::nullopt;
        return f;
    }
    if (const auto* s = std::get_if<std::string>(&value)) {
        std::optional<float> parsed = ParseWhole<float>(*s);
        if (!parsed || std::isnan(*parsed)) return std::nullopt;
        // Lossless: the text is the float exactly ("7.5", "70100") or is how the float writes itself
        // ("0.1"); "80444444" would come back as 80444448.
        const std::optional<double> exact = ParseWhole<double>(*s);
        if (exact && static_cast<double>(*parsed) == *exact) return parsed;
        // For "0.1" the float widens to about 0.1000000015, not the double 0.1, so the test above
        // fails and this one accepts it; "0.10" fails both and gives nothing.
        if (AsString(Value(*parsed)) == *s) return parsed;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> AsString(const Value& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) {
        // The shortest text that reads back as the same float.
        char buffer[32];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *f);
        if (error != std::errc()) return std::nullopt;
        return std::string(buffer, end);
    }
    return std::nullopt;
}

namespace {

Value AsStored(const StoredCell& cell) {
    switch (cell.type) {
        case StoredCell::Type::Integer:
            if (cell.integer < std::numeric_limits<std::int32_t>::min() ||
                cell.integer > std::numeric_limits<std::int32_t>::max())
                return Unreadable{};
            return static_cast<std::int32_t>(cell.integer);
        case StoredCell::Type::Real:
            if (std::isnan(cell.real)) return Unreadable{};
            // A float the game wrote was widened to double in WriteOne, so narrowing gives the
            // same float back; other doubles are rounded.
            return static_cast<float>(cell.real);
        case StoredCell::Type::Text:
        case StoredCell::Type::Blob:
            return cell.text;
        case StoredCell::Type::Null:
            break;
    }
    return Unreadable{};
}

const char* TypeName(StoredCell::Type type) {
    switch (type) {
        case StoredCell::Type::Integer:
            return "an integer";
        case StoredCell::Type::Real:
            return "a real number";
        case StoredCell::Type::Text:
            return "text";
        case StoredCell::Type::Blob:
            return "a blob";
        case StoredCell::Type::Null:
            break;
    }
    return "NULL";
}

// The cell in the row's own kind, when it holds one without loss.
std::optional<Value> InKind(std::string_view kind, const StoredCell& cell, const Value& stored) {
    if (kind == "int" && cell.type == StoredCell::Type::Real) {
        // From the double itself: going through a float first could round it to another integer.
        if (auto i = IntFromDouble(cell.real)) return Value(*i);
        // Falling through to AsInt(stored) would be wrong: 7.00000001 has already been rounded to
        // 7.f there and would pass as 7.
        return std::nullopt;
    }
    if (kind == "int")
        if (auto i = AsInt(stored)) return Value(*i);
    if (kind == "float")
        if (auto f = AsFloat(stored)) return Value(*f);
    if (kind == "string" && std::holds_alternative<std::string>(stored)) return stored;
    return std::nullopt;
}

bool IsKnownKind(std::string_view kind) { return kind == "int" || kind == "float" || kind == "string"; }

// What the game itself writes for each kind.
bool IsNativeCell(std::string_view kind, StoredCell::Type type) {
    using T = StoredCell::Type;
    return (kind == "int" && type == T::Integer) ||
           (kind == "float" && (type == T::Real || type == T::Integer)) ||
           (kind == "string" && (type == T::Text || type == T::Blob));
}

}  // namespace

DecodedRow DecodeRow(std::string_view kind, const StoredCell& cell) {
    const Value stored = AsStored(cell);
    if (std::optional<Value> inKind = InKind(kind, cell, stored)) {
        // A float kind keeps its integer cells as floats, as every earlier save wrote them.
        if (IsNativeCell(kind, cell.type)) return {std::move(*inKind), {}};
        // The value is moved out before KindName looks at inKind, as braced initialisers run left
        // to right; a moved-from variant keeps its index, which is all KindName reads.
        return {std::move(*inKind), "kind '" + std::string(kind) + "' holding " + TypeName(cell.type) +
                                        ", read as " + KindName(*inKind)};
    }
    // Here the kind is unknown or cannot hold the cell: kind 'int' with the text "7.5" stays the
    // string "7.5".
    std::string what = IsKnownKind(kind) ? "kind '" + std::string(kind) + "' holding " + TypeName(cell.type)
                                         : "unknown kind '" + std::string(kind) + "'";
    if (std::holds_alternative<Unreadable>(stored)) return {stored, what + ", left untouched"};
    return {stored, what + ", read as " + KindName(stored)};
}

const char* KindName(const Value& value) {
    // The cases follow the order of the alternatives in Value, and WriteOne stores these names in
    // the kind column, so a reordering there must be matched here.
    switch (value.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        case 2:
            return "string";
        default:
            return "unreadable";
    }
}

bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        // Comparing bits makes a NaN equal to an identical NaN, which == would not.
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

}  // namespace narik::store
