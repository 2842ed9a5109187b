/*
 * Supplies the GLSL text of the programs for lit meshes, the shadow pass, the sky, lines and the
 * flat screen layers, and puts a version line and defines in front of a body. The lit bodies use
 * uniforms, Shoulder and switches declared in kLitCommon, so that text must come after the defines
 * and before either body. Both lit stages need the same defines, since these decide which varyings
 * pass between them. LIGHT_COUNT must be defined even when it is 0, because GLSL does not read an
 * undefined name in #if as 0; above 0, SPOT_COUNT is needed too.
 */
#include "platform/render/GlShaders.h"

namespace narik::glshaders {

// Joins version line, defines and body in that order: GLSL wants #version before anything but
// blanks and comments, and the defines must be known before the body's first #if. Each body here
// opens with a newline, so a last define without one still ends on its own line.
std::string WithVersion(const char* body, bool gles, const std::string& defines) {
    // ES fragment shaders have no default precision for float or sampler2DShadow and would not
    // compile without these lines. The shadow sampler's is needed even without SHADOWS, as
    // kLitFragment declares uShadowMap regardless.
    std::string prefix = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                "precision highp sampler2DShadow;\n"
                              : "#version 330 core\n";
    return prefix + defines + body;
}

// Features are switched by #define rather than by uniforms: a software renderer runs both sides
// of every branch for each pixel, so an unused feature must not be in the program at all.
//   UNLIT, SHADOWS, WET (rain on the ground), FOG_LINEAR or FOG_EXP, LIGHT_COUNT (local lights),
//   PER_PIXEL (the sun's light worked out for every pixel rather than at the corners).
// The surfaces are flat-shaded, so the sun's and the sky's light are the same at every pixel of a
// face: without PER_PIXEL they are worked out at the vertices and the pixels only add the shadow,
// the lamps and the haze. Rain's sheen and two-sided surfaces keep the per-pixel form.
const char* const kLitCommon = R"(
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uVertexColors;
uniform float uGloss;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
#if defined(UNLIT) || defined(PER_PIXEL)
#define LIGHT_AT_PIXELS 1
#endif
#if defined(LIGHT_AT_PIXELS) || LIGHT_COUNT > 0 || defined(FOG_LINEAR) || defined(FOG_EXP)
#define NEEDS_WORLD_POS 1
#endif
// Keeps colours linear up to 0.8 and rolls brighter ones off smoothly instead of clipping to white.
vec3 Shoulder(vec3 c) {
    vec3 over = max(c - 0.8, 0.0);
    return min(c, vec3(0.8)) + 0.2 * (1.0 - exp(-over / 0.2));
}
)";

// The model matrix arrives as four column attributes, so each instance can carry its own. In the
// corner-lit form this stage outputs two finished colours, without and with the sun, and the pixel
// stage mixes them by the shadow. Shoulder is not linear (1.0 becomes about 0.93), so with lamps
// it must wait until their light has been added; without lamps it runs here. The shadow bias grows
// from 0.0008 on a face square to the sun to 0.0028 on one edge-on to it. It is subtracted here
// only in this form; the per-pixel form passes the depth unbiased.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aInstanceColor;  // this copy's colour (white but for tinted meshes)
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
#ifdef NEEDS_WORLD_POS
out vec3 vWorldPos;
#endif
#ifdef SHADOWS
// In the map's [0, 1] cube. The sun's view is orthographic (w is 1), so the position in the map
// is a linear function of the world's and interpolates exactly, with no divide at each pixel.
out vec3 vShadowPos;
#endif
#ifdef LIGHT_AT_PIXELS
out vec3 vNormal;
out vec4 vColor;
#else
#if LIGHT_COUNT > 0
out vec3 vNormal;
out vec3 vBase;  // the surface's colour, for the lamps
#endif
out vec4 vShaded;  // lit by the sky alone (and glowing), as the eye sees it; the surface's alpha
out vec3 vSunlit;  // lit by the sky and the sun: the shadow picks between the two
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Models are scaled evenly (or not at all): the model matrix turns normals well enough.
    vec3 n = normalize(mat3(model) * aNormal);
#ifdef NEEDS_WORLD_POS
    vWorldPos = world.xyz;
#endif
#ifdef LIGHT_AT_PIXELS
    vNormal = n;
    vColor = aColor * aInstanceColor;
#ifdef SHADOWS
    vShadowPos = (uShadowViewProj * world).xyz * 0.5 + 0.5;
#endif
#else
#if LIGHT_COUNT > 0
    vNormal = n;
#endif
    vec4 base = uColor * mix(vec4(1.0), aColor * aInstanceColor, uVertexColors);
    vec3 v = normalize(uCameraPos - world.xyz);
    vec3 sky = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float ndl = max(dot(n, uSunDir), 0.0);
    float sharp = mix(16.0, 160.0, uGloss);
    float specAmount = 0.03 + 0.25 * uGloss;
    vec3 sun = base.rgb * uSunColor * ndl +
               uSunColor * pow(max(dot(n, normalize(uSunDir + v)), 0.0), sharp) * specAmount * step(0.0, ndl);
    vec3 shaded = base.rgb * sky + uEmission;
#if LIGHT_COUNT > 0
    // The lamps are added at each pixel, before the highlight roll-off.
    vBase = base.rgb;
    vShaded = vec4(shaded, base.a);
    vSunlit = shaded + sun;
#else
    vShaded = vec4(Shoulder(shaded), base.a);
    vSunlit = Shoulder(shaded + sun);
#endif
#ifdef SHADOWS
    // The slope bias is the face's own, so it is added here once.
    float slope = 1.0 - ndl;
    vShadowPos = (uShadowViewProj * world).xyz * 0.5 + 0.5;
    vShadowPos.z -= 0.0008 + 0.002 * slope;
#endif
#endif
    gl_Position = uViewProj * world;
}
)";

// With LIGHT_AT_PIXELS the whole sum is done here, including the shadow bias, which must not be
// taken off twice; otherwise only shadow, lamps and fog remain. Lamp light fades to zero at its
// range: at half range dist2 * w is 0.25, so the factor is 0.75 squared, about 0.56. A spot's
// inner cosine must be greater than its outer one, or smoothstep is undefined. The 1e-8 floor
// avoids dividing by zero when a lamp touches the surface. Wetness starts only where n.y passes
// 0.6, so walls stay dry. Linear fog from 10 to 110 is half strength at distance 60.
const char* const kLitFragment = R"(
#ifdef NEEDS_WORLD_POS
in vec3 vWorldPos;
#endif
#ifdef SHADOWS
in vec3 vShadowPos;
#endif
#ifdef LIGHT_AT_PIXELS
in vec3 vNormal;
in vec4 vColor;
#else
#if LIGHT_COUNT > 0
in vec3 vNormal;
in vec3 vBase;
#endif
in vec4 vShaded;
in vec3 vSunlit;
#endif
out vec4 fragColor;
uniform vec4 uFog;        // start, end, density
uniform vec3 uFogColor;
#if LIGHT_COUNT > 0
// Spots come first (SPOT_COUNT of them), then points.
uniform vec4 uLightPos[LIGHT_COUNT];    // position, 1 / range²
uniform vec4 uLightColor[LIGHT_COUNT];  // colour × intensity
uniform vec4 uLightDir[LIGHT_COUNT];    // spot: direction, cos of the outer cone
uniform float uLightInner[LIGHT_COUNT]; // spot: cos of the inner cone
#endif
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uWetness;
uniform vec3 uSkyReflect;

#ifdef SHADOWS
// The position is in the map's [0, 1] square with the bias already taken off its depth.
float MapShadow(vec3 p) {
    // One filtered look-up: the map compares and blends its four nearest texels itself.
    float lit = texture(uShadowMap, p);
    // Outside the map's square (or beyond its depth) the sun is not blocked.
    vec2 edge = step(vec2(0.0), p.xy) * step(p.xy, vec2(1.0));
    lit = mix(1.0, lit, edge.x * edge.y * step(p.z, 1.0));
    return mix(1.0, lit, uShadowStrength);
}
#endif

vec3 ApplyFog(vec3 color) {
#if defined(FOG_LINEAR)
    float d = length(uCameraPos - vWorldPos);
    return mix(color, uFogColor, clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0));
#elif defined(FOG_EXP)
    float d = uFog.z * length(uCameraPos - vWorldPos);
    return mix(color, uFogColor, 1.0 - exp(-d * d));
#else
    return color;
#endif
}

#if LIGHT_COUNT > 0
// One lamp's light on a surface facing n (diffuse, and the highlight when lit at every pixel).
void AddLocalLight(int i, bool spot, vec3 n, vec3 v, float sharp, float specAmount, inout vec3 light,
                   inout vec3 highlight) {
    vec3 toLight = uLightPos[i].xyz - vWorldPos;
    float dist2 = max(dot(toLight, toLight), 1e-8);
    vec3 l = toLight * inversesqrt(dist2);
    float fall = clamp(1.0 - dist2 * uLightPos[i].w, 0.0, 1.0);
    float att = fall * fall;
    if (spot) att *= smoothstep(uLightDir[i].w, uLightInner[i], dot(-l, uLightDir[i].xyz));
    float d = max(dot(n, l), 0.0);
    light += uLightColor[i].rgb * d * att;
#ifdef LIGHT_AT_PIXELS
    highlight += uLightColor[i].rgb * pow(max(dot(n, normalize(l + v)), 0.0), sharp) * specAmount * att * step(0.0, d);
#endif
}

// The lamps' light; the loops have constant bounds, so the cone test is only in the spots' part.
vec3 LocalLight(vec3 n, vec3 v, float sharp, float specAmount, out vec3 highlight) {
    vec3 light = vec3(0.0);
    highlight = vec3(0.0);
    for (int i = 0; i < SPOT_COUNT; ++i) AddLocalLight(i, true, n, v, sharp, specAmount, light, highlight);
    for (int i = SPOT_COUNT; i < LIGHT_COUNT; ++i)
        AddLocalLight(i, false, n, v, sharp, specAmount, light, highlight);
    return light;
}
#endif

void main() {
#ifdef LIGHT_AT_PIXELS
    vec4 base = uColor * mix(vec4(1.0), vColor, uVertexColors);
#ifdef UNLIT
    vec3 color = base.rgb + uEmission;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorldPos);
#ifdef WET
    float wet = uWetness * smoothstep(0.6, 0.95, n.y);
#else
    const float wet = 0.0;
#endif
    vec3 albedo = base.rgb * (1.0 - 0.45 * wet);
#ifdef SHADOWS
    vec3 p = vShadowPos;
    float slope = 1.0 - max(dot(n, uSunDir), 0.0);
    float shadow = MapShadow(vec3(p.xy, p.z - (0.0008 + 0.002 * slope)));
#else
    const float shadow = 1.0;
#endif
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float sharp = mix(16.0, 160.0, max(uGloss, wet));
    float specAmount = 0.03 + 0.25 * uGloss + 0.9 * wet;
    float ndl = max(dot(n, uSunDir), 0.0);
    light += uSunColor * ndl * shadow;
    vec3 highlight = uSunColor * pow(max(dot(n, normalize(uSunDir + v)), 0.0), sharp) * specAmount * shadow * step(0.0, ndl);
#if LIGHT_COUNT > 0
    vec3 lampHighlight;
    light += LocalLight(n, v, sharp, specAmount, lampHighlight);
    highlight += lampHighlight;
#endif
    vec3 color = albedo * light + highlight;
#ifdef WET
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 5.0);
    color += uSkyReflect * wet * (0.06 + 0.5 * fresnel);
#endif
    color += uEmission;
#endif
    fragColor = vec4(ApplyFog(Shoulder(color)), base.a);
#else
#ifdef SHADOWS
    float shadow = MapShadow(vShadowPos);
#else
    const float shadow = 1.0;
#endif
    vec3 color = mix(vShaded.rgb, vSunlit, shadow);
#if LIGHT_COUNT > 0
    vec3 unused;
    color = Shoulder(color + vBase * LocalLight(vNormal, vec3(0.0), 0.0, 0.0, unused));
#endif
    fragColor = vec4(ApplyFog(color), vShaded.a);
#endif
}
)";

// Uses the same attribute locations as kLitVertex for position and model matrix, so one vertex
// layout can feed both. For the look-up in MapShadow to line up, uViewProj here has to be the
// matrix the lit program receives as uShadowViewProj.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// The colour is a constant; depth comes from the rasteriser, as nothing here writes gl_FragDepth.
// There is no alpha test, so a see-through surface drawn with this casts a solid shadow.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Needs no vertex attributes, just a draw of three vertices: ids 0, 1 and 2 give (-1,-1), (3,-1)
// and (-1,3), one triangle that covers the whole screen. Depth lands exactly on the far plane, so
// a depth test against a buffer cleared to 1 must accept equal values.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel at the near and far planes; their difference is the view direction,
// whatever the camera's position. uFlipY of -1 turns the picture upside down. exp2(k * log2(d)) is
// d to the power k, so the 900 term is the tight disc and the 6 term the broad halo; uSunDir must
// be unit length or those powers blow up, and the 1e-6 floor keeps the logarithm defined facing
// away from the sun. Stars hash a cell of the direction, so they stay put as the camera moves, and
// fade out once the weighted sky brightness reaches 0.2.
const char* const kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uFlipY;

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

void main() {
    vec2 ndc = vec2(vNdc.x, vNdc.y * uFlipY);
    vec4 far = uInvViewProj * vec4(ndc, 1.0, 1.0);
    vec4 near = uInvViewProj * vec4(ndc, -1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    float h = dir.y;
    vec3 color = h >= 0.0 ? mix(uHorizon, uSky, pow(clamp(h, 0.0, 1.0), 0.55))
                          : mix(uHorizon, uGround, clamp(pow(-h, 0.35), 0.0, 1.0));
    float d = max(dot(dir, uSunDir), 1e-6);
    float aboveHorizon = smoothstep(-0.04, 0.02, h);
    // One logarithm for the disc, the glow and the halo.
    float ld = log2(d);
    color += uSunColor * (exp2(900.0 * ld) * 6.0 + exp2(48.0 * ld) * 0.35 + exp2(6.0 * ld) * 0.08) * aboveHorizon;
#ifdef STARS
    // Stars come out when the sky is dark (the renderer picks this variant only then).
    float dark = clamp(1.0 - dot(uSky, vec3(0.3, 0.5, 0.2)) * 5.0, 0.0, 1.0);
    float star = step(0.9975, Hash(floor(dir * 220.0))) * step(0.05, h);
    color += vec3(star * dark * 0.8);
#endif
    fragColor = vec4(color, 1.0);
}
)";

// Positions are already in world space, with no model matrix. Colour sits at location 1, where the
// lit layout has its normal, so lines need their own vertex layout.
const char* const kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Passes the colour straight through, without fog or the highlight roll-off the lit surfaces get.
const char* const kLineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The layer depth skips uProjection and is mapped to clip space directly: 0 gives -1, 0.25 gives
// -0.5 and 1 gives 1. The projected w is dropped, so the matrix must be an orthographic one.
const char* const kScreenVertex = R"(
layout(location = 0) in vec3 aPosition;  // pixels, and the layer's depth from 0 (near) to 1
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    vec4 p = uProjection * vec4(aPosition.xy, 0.0, 1.0);
    gl_Position = vec4(p.xy, aPosition.z * 2.0 - 1.0, 1.0);
}
)";

// With uAlphaTexture set, the red channel scales the alpha and the colour comes from the vertex:
// alpha 0.5 with red 0.5 gives 0.25. A u below -1 stands for a white texel, which leaves the
// vertex colour unchanged in both modes. All corners of a plain shape need that mark, since u is
// interpolated, and real texture coordinates must not go below -1.
const char* const kScreenFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform float uAlphaTexture;
void main() {
#ifdef SOLID
    // Opaque plain colour (see ScreenLayers.h): no texture and nothing under it to blend with.
    fragColor = vColor;
#else
    // Plain colour in a draw with a texture bound: its corners say so (see ScreenBatching.h).
    vec4 t = vUv.x < -1.0 ? vec4(1.0) : texture(uTexture, vUv);
    fragColor = uAlphaTexture > 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
#endif
}
)";

}  // namespace narik::glshaders
