/*
 * Wraps an nlohmann ordered_json, which keeps object keys in insertion order, behind a pointer to
 * Impl. Values are copied going in and coming out, so two JsonValues do not share data. impl_ is
 * kept non-null even after a move, and the other methods use it unchecked. Operations that do not
 * fit the value's type do nothing or return an empty result instead of throwing.
 */
#include "platform/app/JsonValue.h"

#include <nlohmann/json.hpp>

namespace narik {

struct JsonValue::Impl {
    nlohmann::ordered_json json;
};

namespace {
std::unique_ptr<JsonValue::Impl> Make(nlohmann::ordered_json j) {
    auto impl = std::make_unique<JsonValue::Impl>();
    impl->json = std::move(j);
    return impl;
}
}  // namespace

JsonValue::JsonValue() : impl_(Make(nullptr)) {}
JsonValue::JsonValue(bool value) : impl_(Make(value)) {}
JsonValue::JsonValue(int value) : impl_(Make(value)) {}
JsonValue::JsonValue(std::int64_t value) : impl_(Make(value)) {}
JsonValue::JsonValue(double value) : impl_(Make(value)) {}
JsonValue::JsonValue(float value) : impl_(Make(static_cast<double>(value))) {}
// A null pointer becomes an empty string, as building a std::string from null is undefined.
JsonValue::JsonValue(const char* value) : impl_(Make(std::string(value ? value : ""))) {}
JsonValue::JsonValue(std::string_view value) : impl_(Make(std::string(value))) {}
JsonValue::JsonValue(const std::string& value) : impl_(Make(value)) {}
JsonValue::~JsonValue() = default;
JsonValue::JsonValue(const JsonValue& other) : impl_(Make(other.impl_->json)) {}
JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) impl_->json = other.impl_->json;
    return *this;
}
JsonValue::JsonValue(JsonValue&& other) noexcept : impl_(std::move(other.impl_)) {
    // Gives the moved-from value a fresh JSON null, so it can still be used and copied.
    other.impl_ = Make(nullptr);
}
JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
    // Swapping leaves both sides with a valid impl_; the source ends up holding this value's old
    // content.
    std::swap(impl_, other.impl_);
    return *this;
}

JsonValue JsonValue::Object() {
    JsonValue v;
    v.impl_->json = nlohmann::ordered_json::object();
    return v;
}

JsonValue JsonValue::Array() {
    JsonValue v;
    v.impl_->json = nlohmann::ordered_json::array();
    return v;
}

JsonValue& JsonValue::Set(std::string_view key, const JsonValue& value) {
    // A null value turns into an object on its first Set, so a default-constructed JsonValue can
    // be filled directly. Other types are left unchanged.
    if (impl_->json.is_null()) impl_->json = nlohmann::ordered_json::object();
    if (impl_->json.is_object()) impl_->json[std::string(key)] = value.impl_->json;
    return *this;
}

JsonValue& JsonValue::Add(std::string_view key, std::int64_t by) {
    if (impl_->json.is_null()) impl_->json = nlohmann::ordered_json::object();
    if (!impl_->json.is_object()) return *this;
    auto& slot = impl_->json[std::string(key)];
    // A new key starts as null and counts from 0, so adding 1 twice gives 2. A fraction already
    // there is cut to a whole number first (2.9 plus 1 gives 3), and text or other non-numbers are
    // replaced by the amount.
    slot = (slot.is_number() ? slot.get<std::int64_t>() : 0) + by;
    return *this;
}

JsonValue& JsonValue::Push(const JsonValue& value) {
    // As with Set, null becomes an array on the first Push, and a value of another type ignores
    // it.
    if (impl_->json.is_null()) impl_->json = nlohmann::ordered_json::array();
    if (impl_->json.is_array()) impl_->json.push_back(value.impl_->json);
    return *this;
}

bool JsonValue::Has(std::string_view key) const {
    return impl_->json.is_object() && impl_->json.contains(std::string(key));
}

// Counts the members of an object or array; text has size 0, whatever its length.
std::size_t JsonValue::size() const { return impl_->json.is_structured() ? impl_->json.size() : 0; }

// Text that is not valid UTF-8 (a typed name cut mid-character) is written with U+FFFD in its place
// rather than ending the game with an exception.
std::string JsonValue::Dump(int indent) const {
    return impl_->json.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Bad text yields JSON null, just as the valid text "null" does, so a caller who must tell them
// apart passes `ok`.
JsonValue JsonValue::Parse(std::string_view text, bool* ok) {
    JsonValue v;
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    const bool good = !parsed.is_discarded();
    if (good) v.impl_->json = std::move(parsed);
    if (ok) *ok = good;
    return v;
}

double JsonValue::NumberAt(std::string_view key) const {
    // Checking first matters because at() throws on a missing key. A missing key, a non-number and
    // a stored 0 all read as 0.
    if (!Has(key)) return 0.0;
    const auto& member = impl_->json.at(std::string(key));
    return member.is_number() ? member.get<double>() : 0.0;
}

// Returns a copy, so changing the result does not touch this object; a missing key gives null.
JsonValue JsonValue::At(std::string_view key) const {
    JsonValue v;
    if (Has(key)) v.impl_->json = impl_->json.at(std::string(key));
    return v;
}

}  // namespace narik
