#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Vec.h"

namespace narik {

// How a material is drawn.
enum class ShaderKind {
    Lit,    // sun, ambient, local lights, shadows, fog; the default
    Unlit,  // colour only (map icons, glowing signs, lines)
    Sky,    // the sky dome of the render settings
};

// Surface settings shared by every renderer that uses them: changing a shared material changes
// every user, as the game's lamps and sky expect. Named properties follow the game's names:
// "_Color" (base colour), "_EmissionColor" (glow, drawn while the keyword "_EMISSION" is on),
// "_Tint" (the sky's tint, neutral at 0.5 grey), "_SkyColor", "_HorizonColor", "_GroundColor"
// (the sky's colours), "_Glossiness" (0..1, highlight sharpness).
class Material {
  public:
    static constexpr std::string_view kEmissionKeyword = "_EMISSION";

    explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Lit)
        : name(std::move(name)), shader(shader) {}
    static std::shared_ptr<Material> Create(std::string name, Color color,
                                            ShaderKind shader = ShaderKind::Lit);
    // A separate copy (a renderer's own instance); its later changes leave the original alone.
    std::shared_ptr<Material> Clone() const;

    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    Color color = Color::White();
    // Multiply by the mesh's vertex colours (the city's look); off for plain-coloured surfaces.
    bool vertexColors = true;
    Color emissionColor = Color::Black();
    Color tint{0.5f, 0.5f, 0.5f, 1.f};
    float glossiness = 0.2f;
    // Alpha-blended after the opaque scene when the colour's alpha is below one.
    bool transparent = false;
    bool doubleSided = false;

    void SetColor(std::string_view property, Color value);
    // Black for an unknown property (and a warning once per name).
    Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    bool emissionEnabled() const { return emission_; }

    // Bumped by every change, for caches.
    unsigned version() const { return version_; }

    // Sky colours (used when shader == Sky).
    Color skyColor = Color::Hex(0x3f8fe0);
    Color horizonColor = Color::Hex(0xbfe0f5);
    Color groundColor = Color::Hex(0x8a8477);

  private:
    std::vector<std::string> keywords_;
    std::unordered_map<std::string, Color> extraColors_;
    std::unordered_map<std::string, float> extraFloats_;
    bool emission_ = false;
    unsigned version_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace narik
