/*
 * Stores a surface's settings behind string property names. The names that have a member of their
 * own are matched one by one, and any other name goes into the extraColors_ or extraFloats_ map.
 * SetColor, SetFloat and keyword changes that take effect bump version_, which is how caches
 * notice them; writing a public member directly does not. The keyword list and the emission_ flag
 * change together, so emission can be tested without a string search.
 */
#include "platform/render/Material.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace narik {

std::shared_ptr<Material> Material::Create(std::string name, Color color, ShaderKind shader) {
    auto m = std::make_shared<Material>(std::move(name), shader);
    m->color = color;
    // An alpha of 0.5 gives true, exactly 1 gives false. These direct writes leave the new
    // material at version 0.
    m->transparent = color.a < 1.f;
    return m;
}

// Copies the whole object, so keywords, extra properties and the current version_ come along; the
// clone does not restart at version 0.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

void Material::SetColor(std::string_view property, Color value) {
    ++version_;
    if (property == "_Color") {
        color = value;
    } else if (property == "_EmissionColor") {
        emissionColor = value;
    } else if (property == "_Tint") {
        tint = value;
    } else if (property == "_SkyColor") {
        skyColor = value;
    } else if (property == "_HorizonColor") {
        horizonColor = value;
    } else if (property == "_GroundColor") {
        groundColor = value;
    } else {
        extraColors_[std::string(property)] = value;
    }
}

// The fixed names count as present even if never set, others only once a setter has stored them.
bool Material::HasProperty(std::string_view property) const {
    static constexpr std::string_view kKnown[] = {
        "_Color", "_EmissionColor", "_Tint", "_SkyColor", "_HorizonColor", "_GroundColor", "_Glossiness"};
    return std::find(std::begin(kKnown), std::end(kKnown), property) != std::end(kKnown) ||
           extraColors_.count(std::string(property)) || extraFloats_.count(std::string(property));
}

Color Material::GetColor(std::string_view property) const {
    if (property == "_Color") return color;
    if (property == "_EmissionColor") return emissionColor;
    if (property == "_Tint") return tint;
    if (property == "_SkyColor") return skyColor;
    if (property == "_HorizonColor") return horizonColor;
    if (property == "_GroundColor") return groundColor;
    if (auto it = extraColors_.find(std::string(property)); it != extraColors_.end()) return it->second;
    Log::Warning("Material '" + name + "' has no colour property '" + std::string(property) + "'");
    return Color::Black();
}

void Material::SetFloat(std::string_view property, float value) {
    ++version_;
    if (property == "_Glossiness")
        glossiness = value;
    else
        extraFloats_[std::string(property)] = value;
}

// An unset name gives 0 without a warning, unlike GetColor.
float Material::GetFloat(std::string_view property) const {
    if (property == "_Glossiness") return glossiness;
    if (auto it = extraFloats_.find(std::string(property)); it != extraFloats_.end()) return it->second;
    return 0.f;
}

void Material::EnableKeyword(std::string_view keyword) {
    // Keeps each keyword in the list once, so the single erase in DisableKeyword is enough to turn
    // it off.
    if (IsKeywordEnabled(keyword)) return;
    keywords_.emplace_back(keyword);
    if (keyword == kEmissionKeyword) emission_ = true;
    ++version_;
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = std::find(keywords_.begin(), keywords_.end(), keyword);
    if (it == keywords_.end()) return;
    keywords_.erase(it);
    if (keyword == kEmissionKeyword) emission_ = false;
    ++version_;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

}  // namespace narik
