#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace narik {

// A JSON document built by code, for machine-readable output (the scene inspection). Objects keep
// their members in the order they were set. Game code builds one without seeing the JSON library.
class JsonValue {
  public:
    JsonValue();  // null
    JsonValue(bool value);
    JsonValue(int value);
    JsonValue(std::int64_t value);
    JsonValue(double value);
    JsonValue(float value);
    JsonValue(const char* value);
    JsonValue(std::string_view value);
    JsonValue(const std::string& value);
    ~JsonValue();
    JsonValue(const JsonValue& other);
    JsonValue& operator=(const JsonValue& other);
    JsonValue(JsonValue&&) noexcept;
    JsonValue& operator=(JsonValue&&) noexcept;

    static JsonValue Object();
    static JsonValue Array();

    // Objects: sets (or replaces) a member; a null value becomes an object first.
    JsonValue& Set(std::string_view key, const JsonValue& value);
    // Objects: adds `by` to the number at `key` (0 when missing).
    JsonValue& Add(std::string_view key, std::int64_t by = 1);
    // Arrays: appends; a null value becomes an array first.
    JsonValue& Push(const JsonValue& value);

    bool Has(std::string_view key) const;
    std::size_t size() const;
    // Text form; indent < 0 writes one line.
    std::string Dump(int indent = -1) const;
    // Parses text; null for text that is not JSON.
    static JsonValue Parse(std::string_view text, bool* ok = nullptr);
    // Number at `key` of an object (0 when missing or not a number).
    double NumberAt(std::string_view key) const;
    // Member at `key` (null when missing).
    JsonValue At(std::string_view key) const;

    struct Impl;  // the library's document, only in JsonValue.cpp

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace narik
