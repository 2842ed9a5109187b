/*
 * Chooses, compiles and feeds the shader variant that each surface needs. BeginView works out the
 * view's features; Use joins them with the material into a bit key, and Get finds the program for
 * that key or links it with matching defines. View uniforms are sent lazily: a serial number
 * raised by BeginView shows which programs still hold an earlier view's values. Calls need a
 * current GL context, and BeginView must come before Use.
 */
#include "platform/render/GlLitPrograms.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>

#include "platform/engine/Log.h"
#include "platform/render/GlLink.h"
#include "platform/render/GlShaders.h"
#include "platform/render/Material.h"

namespace narik {

namespace {

// Variant key layout: bits 0 to 5 are flags, bits 6 to 9 the light room and bits 10 up the spot
// room. Key packs it and Defines unpacks it, so both must change together.
constexpr std::uint32_t kUnlit = 1u << 0;
constexpr std::uint32_t kShadows = 1u << 1;
constexpr std::uint32_t kWet = 1u << 2;
constexpr std::uint32_t kFogLinear = 1u << 3;
constexpr std::uint32_t kFogExp = 1u << 4;
constexpr std::uint32_t kPerPixel = 1u << 5;
constexpr int kLightShift = 6;  // the local-light room (0, 2, 4 or 8) above the flags
constexpr std::uint32_t kLightMask = 0xfu;
constexpr int kSpotShift = 10;  // then the spots' room: 0, 1, 2 or 3 (every place)
constexpr int kMaxLights = 8;

// Rounds the count up to a few sizes so that lamps coming and going do not each ask for a new
// program: 1 takes room for 2, 3 for 4 and 5 for 8.
int LightRoom(int lights) {
    if (lights <= 0) return 0;
    if (lights <= 2) return 2;
    if (lights <= 4) return 4;
    return kMaxLights;
}

// Writes the key out as preprocessor lines. Spot room 3 means as many spots as lights, so a light
// room of 8 with spot room 3 gives LIGHT_COUNT 8 and SPOT_COUNT 8.
std::string Defines(std::uint32_t key) {
    std::string d;
    if (key & kUnlit) d += "#define UNLIT 1\n";
    if (key & kShadows) d += "#define SHADOWS 1\n";
    if (key & kWet) d += "#define WET 1\n";
    if (key & kFogLinear) d += "#define FOG_LINEAR 1\n";
    if (key & kFogExp) d += "#define FOG_EXP 1\n";
    if (key & kPerPixel) d += "#define PER_PIXEL 1\n";
    const std::uint32_t lights = (key >> kLightShift) & kLightMask, spots = key >> kSpotShift;
    d += "#define LIGHT_COUNT " + std::to_string(lights) + "\n";
    d += "#define SPOT_COUNT " + std::to_string(spots == 3 ? lights : std::min(spots, lights)) + "\n";
    return d;
}

void SetColor3(GLint loc, Color c) { glUniform3f(loc, c.r, c.g, c.b); }
void SetVec3(GLint loc, Vec3 v) { glUniform3f(loc, v.x, v.y, v.z); }

}  // namespace

// A linked variant with its uniform locations. viewSerial starts at 0 and BeginView raises the
// counter before use, so a fresh program is sure to get its view uniforms.
struct GlLitPrograms::Program {
    GLuint id = 0;
    int lightRoom = 0;
    unsigned viewSerial = 0;  // the view whose uniforms it holds
    struct {
        GLint viewProj, shadowViewProj, color, emission, vertexColors, gloss, cameraPos, sunDir, sunColor,
            ambientSky, ambientGround, fog, fogColor, lightPos, lightColor, lightDir, lightInner, shadowMap,
            shadowStrength, wetness, skyReflect;
    } u{};
};

GlLitPrograms::GlLitPrograms() = default;
GlLitPrograms::~GlLitPrograms() = default;

bool GlLitPrograms::Initialise(bool gles, std::string& error) {
    gles_ = gles;
    ViewFeatures all;
    all.shadows = all.wet = all.fog = true;
    all.localLights = all.spotLights = kMaxLights;
    // The fullest variant of each form: rain lit at every pixel, a dry day lit at the corners.
    for (bool wet : {true, false}) {
        all.wet = wet;
        if (!Get(Key(all, false, false))) {
            error = "the lit shader does not compile: " + error_;
            return false;
        }
    }
    return true;
}

// Needs the context still current, and must run before destruction, since the destructor makes no
// GL calls. Variants that failed to link are null entries, hence the check on p.
void GlLitPrograms::Release() {
    for (auto& [key, p] : programs_)
        if (p && p->id) glDeleteProgram(p->id);
    programs_.clear();
    current_ = nullptr;
    currentMaterial_ = nullptr;
}

// Plain views drop rain, fog and local lights but may still receive shadows. Spots are counted
// among the first kMaxLights lights, the same ones SetViewUniforms sends.
GlLitPrograms::ViewFeatures GlLitPrograms::FeaturesFor(const LightingData& L, const ViewData& view,
                                                       bool shadowsDrawn) {
    ViewFeatures f;
    f.shadows = shadowsDrawn && view.receiveShadows;
    f.wet = L.wetness > 0.001f && !view.plain;
    f.fog = L.fog && !view.plain;
    f.exponentialFog = L.fogMode == FogMode::Exponential;
    f.localLights = view.plain ? 0 : std::min<int>(static_cast<int>(L.localLights.size()), kMaxLights);
    for (int i = 0; i < f.localLights; ++i)
        f.spotLights += L.localLights[static_cast<std::size_t>(i)].type == LightType::Spot;
    return f;
}

// Unlit surfaces keep just the fog bits, so lamps, rain and shadows do not multiply their
// variants. A lit surface with shadows, 3 lights and 1 spot gets 2 + (4 << 6) + (1 << 10) = 1282.
std::uint32_t GlLitPrograms::Key(const ViewFeatures& f, bool unlit, bool twoSided) {
    std::uint32_t fog = !f.fog ? 0u : (f.exponentialFog ? kFogExp : kFogLinear);
    if (unlit) return kUnlit | fog;
    std::uint32_t key = fog;
    if (f.shadows) key |= kShadows;
    if (f.wet) key |= kWet | kPerPixel;
    // A face seen from behind is lit from its back, which only the pixels know.
    if (twoSided) key |= kPerPixel;
    // One or two spots get exact room; three or more use code 3, which tests the cone in every
    // light place.
    const int spotRoom = f.spotLights > 2 ? 3 : f.spotLights;
    return key | static_cast<std::uint32_t>(LightRoom(f.localLights)) << kLightShift |
           static_cast<std::uint32_t>(f.localLights > 0 ? spotRoom : 0) << kSpotShift;
}

// Returns null for a variant that does not link. The map owns programs through unique_ptr, so the
// raw pointers handed out stay valid when the map grows.
GlLitPrograms::Program* GlLitPrograms::Get(std::uint32_t key) {
    auto it = programs_.find(key);
    if (it != programs_.end()) return it->second.get();
    auto p = std::make_unique<Program>();
    p->lightRoom = static_cast<int>((key >> kLightShift) & kLightMask);
    error_.clear();
    p->id = glshaders::Link(glshaders::kLitVertex, glshaders::kLitFragment, gles_, error_,
                            Defines(key) + glshaders::kLitCommon);
    if (!p->id) {
        Log::Error("A variant of the lit shader does not compile: " + error_);
        programs_[key] = nullptr;  // asked once, not every frame
        return nullptr;
    }
    auto L = [&](const char* name) { return glGetUniformLocation(p->id, name); };
    // The names must follow the order of the fields in Program::u, because the struct is filled by
    // position. A uniform missing from this variant yields -1, which glUniform calls ignore.
    p->u = {L("uViewProj"),     L("uShadowViewProj"), L("uColor"),          L("uEmission"),
            L("uVertexColors"), L("uGloss"),          L("uCameraPos"),      L("uSunDir"),
            L("uSunColor"),     L("uAmbientSky"),     L("uAmbientGround"),  L("uFog"),
            L("uFogColor"),     L("uLightPos"),       L("uLightColor"),     L("uLightDir"),
            L("uLightInner"),   L("uShadowMap"),      L("uShadowStrength"), L("uWetness"),
            L("uSkyReflect")};
    Program* raw = p.get();
    programs_[key] = std::move(p);
    return raw;
}

// Keeps pointers to the frame and the view, so both must outlive the Use calls that follow.
void GlLitPrograms::BeginView(const FrameData& frame, const ViewData& view, const Mat4& viewProjection,
                              unsigned shadowTexture, bool shadowsDrawn) {
    frame_ = &frame;
    view_ = &view;
    viewProjection_ = viewProjection;
    shadowTexture_ = shadowTexture;
    features_ = FeaturesFor(frame.lighting, view, shadowsDrawn);
    ++viewSerial_;
    // Other passes bind their own programs between views, so the first Use of a view has to bind
    // again.
    current_ = nullptr;
    currentMaterial_ = nullptr;
}

// Writes to the bound program, so `p` must be in use already. The values stay in the program
// object, which makes one call per program and view enough.
void GlLitPrograms::SetViewUniforms(Program& p) {
    const LightingData& L = frame_->lighting;
    const auto& u = p.u;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, viewProjection_.Data());
    SetVec3(u.cameraPos, view_->cameraPosition);
    SetVec3(u.sunDir, L.sunDirection);
    SetColor3(u.sunColor, L.sunColor);
    SetColor3(u.ambientSky, L.ambientSky);
    SetColor3(u.ambientGround, L.ambientGround);
    glUniform4f(u.fog, L.fogStart, L.fogEnd, L.fogDensity, 0.f);
    SetColor3(u.fogColor, L.fogColor);
    if (p.lightRoom > 0) {
        // lightRoom is the light count rounded up, so it has places for the same lights that
        // FeaturesFor counted.
        const int n = std::min<int>(static_cast<int>(L.localLights.size()), p.lightRoom);
        // Unused places hold black lights: they add nothing.
        float pos[kMaxLights * 4] = {}, col[kMaxLights * 4] = {}, dir[kMaxLights * 4] = {},
                               inner[kMaxLights] = {};
        // A spot's cone in an unused place lets everything through (it adds black anyway).
        for (int i = 0; i < p.lightRoom; ++i) {
            pos[i * 4 + 3] = 1.f;
            dir[i * 4 + 3] = -2.f;
            inner[i] = -1.f;
        }
        // Spots first: the program tests the cone for its first places only.
        std::array<const LocalLightData*, kMaxLights> order{};
        // Two passes over the lights keep their order within each kind: point A, spot B, point C
        // are placed as B, A, C.
        int placed = 0;
        for (bool spots : {true, false})
            for (int i = 0; i < n; ++i) {
                const LocalLightData& l = L.localLights[static_cast<std::size_t>(i)];
                if ((l.type == LightType::Spot) == spots) order[static_cast<std::size_t>(placed++)] = &l;
            }
        for (int i = 0; i < n; ++i) {
            const LocalLightData& l = *order[static_cast<std::size_t>(i)];
            float* q = pos + i * 4;
            // The fourth value is the inverse square of the range, 0.01 for a range of 10, sparing
            // the shader a division.
            q[0] = l.position.x, q[1] = l.position.y, q[2] = l.position.z, q[3] = 1.f / (l.range * l.range);
            float* c = col + i * 4;
            c[0] = l.color.r, c[1] = l.color.g, c[2] = l.color.b;
            // Other lights keep the defaults set above: an outer cosine of -2 lies below any real
            // cosine, so a cone test cannot cut them when they fall in a spot's place.
            if (l.type != LightType::Spot) continue;
            float* d = dir + i * 4;
            d[0] = l.direction.x, d[1] = l.direction.y, d[2] = l.direction.z, d[3] = l.cosOuter;
            inner[i] = l.cosInner;
        }
        glUniform4fv(u.lightPos, p.lightRoom, pos);
        glUniform4fv(u.lightColor, p.lightRoom, col);
        glUniform4fv(u.lightDir, p.lightRoom, dir);
        glUniform1fv(u.lightInner, p.lightRoom, inner);
    }
    glUniform1f(u.shadowStrength, frame_->shadow.strength);
    glUniformMatrix4fv(u.shadowViewProj, 1, GL_FALSE, frame_->shadow.viewProjection.Data());
    glUniform1f(u.wetness, L.wetness);
    SetColor3(u.skyReflect, Color::Lerp(L.horizonColor, L.skyColor, 0.5f));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glUniform1i(u.shadowMap, 1);
    // Back to unit 0, so later texture binds do not push the shadow map out of unit 1.
    glActiveTexture(GL_TEXTURE0);
    p.viewSerial = viewSerial_;
}

// The material is told apart by address, so its values must not change between draws of one view.
void GlLitPrograms::Use(const Material& m, bool inShadowMap) {
    ViewFeatures features = features_;
    // A draw outside the shadow map takes the variant without shadow code, even while the view has
    // shadows.
    features.shadows &= inShadowMap;
    Program* p = Get(Key(features, m.shader != ShaderKind::Lit, m.doubleSided));
    if (!p) return;
    if (p != current_) {
        glUseProgram(p->id);
        current_ = p;
        // Material uniforms live in each program, so a change of program needs them sent again
        // even for the same material.
        currentMaterial_ = nullptr;
        if (p->viewSerial != viewSerial_) SetViewUniforms(*p);
    }
    if (&m == currentMaterial_) return;
    currentMaterial_ = &m;
    const auto& u = p->u;
    glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
    SetColor3(u.emission, m.emissionEnabled() ? m.emissionColor : Color::Black());
    glUniform1f(u.vertexColors, m.vertexColors ? 1.f : 0.f);
    glUniform1f(u.gloss, m.glossiness);
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

}  // namespace narik
