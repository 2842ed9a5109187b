#pragma once

#include <optional>
#include <string_view>

namespace narik {

// An amount of rupiah typed by the player. An empty field means 0; anything but plain decimal
// digits is refused with the reason shown beside the field, so a typed minus can never turn a
// deposit into money out of nothing and a grouped "10.000" is not silently read as 10.
struct AmountText {
    std::optional<int> value;  // empty when refused
    const char* reason = "";   // why it was refused, for the player; empty when accepted

    static constexpr const char* kNegatif = "Jumlah tidak boleh negatif";
    static constexpr const char* kBukanBulat = "Tulis angka bulat saja, tanpa titik atau koma";
    static constexpr const char* kTerlaluBesar = "Jumlah terlalu besar";

    static AmountText Parse(std::string_view text);
    bool ok() const { return value.has_value(); }
};

}  // namespace narik
