/*
 * Turns the components listed in the RenderWorld into one FrameData a frame and hands it to the
 * back end. RenderScene records the previous frame's figures, clears frame_, then runs
 * BuildLighting, BuildShadow and BuildView in that order: shadows need the sun's colour and
 * direction, views need the shadow box. The passes append to one frame_.instances and reuse
 * scratch_ in turn. Draw items hold plain pointers to meshes and materials, so these must outlive
 * the RenderFrame call. PresentScreen later draws the 2D list and the statistics over the result.
 * InstallRenderer provides the services and hooks both steps into the engine's stages.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RainEffect.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenBatching.h"
#include "platform/render/StatsOverlay.h"

namespace narik {

// One sub-mesh of one renderer that passed culling, kept until it is sorted and merged into a
// draw. `model` points at the renderer's own matrix and is copied only when the instance is
// written. The shadow pass leaves material null and distance 0, as it neither groups by material
// nor orders by depth.
struct Renderer::Candidate {
    const Material* material;
    const Mesh* mesh;
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
    const Mat4* model;
    Color color;
    float distance;
    bool inShadowMap = false;
};

namespace {

using Planes = std::array<Vec4, 6>;

// Derives the six clip planes from the rows of a view-projection matrix stored by columns: -w <= x
// <= w becomes row3 + row0 >= 0 and row3 - row0 >= 0, and likewise for y and z. The planes are not
// normalised, so only the sign of a plane's value means anything, not its size as a distance.
Planes FrustumPlanes(const Mat4& m) {
    auto row = [&](int r) { return Vec4{m.m[0][r], m.m[1][r], m.m[2][r], m.m[3][r]}; };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vec4 a, Vec4 b) { return Vec4{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; };
    auto sub = [](Vec4 a, Vec4 b) { return Vec4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; };
    return {add(r3, r0), sub(r3, r0), add(r3, r1), sub(r3, r1), add(r3, r2), sub(r3, r2)};
}

bool Visible(const Planes& planes, const Aabb& b) {
    if (b.empty()) return false;
    for (const Vec4& p : planes) {
        // Take the box corner lying farthest along the plane's normal: if even that one is behind
        // the plane, the whole box is. The test errs on the side of keeping, since a box outside
        // near a corner of the frustum may fail no single plane.
        Vec3 v{p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z};
        if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0.f) return false;
    }
    return true;
}

// Scales the colour channels only; alpha stays as it is.
Color Scale(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }
// The result keeps the first colour's alpha and ignores the second's, so callers that blend must
// multiply alpha themselves.
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a}; }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// A small integer hash for the rain's streak positions (stable from frame to frame).
float Hash01(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    // The low 24 bits over 2^24 give a value from 0 up to but not including 1, which a float holds
    // exactly.
    return static_cast<float>(x & 0xffffffu) / static_cast<float>(0x1000000);
}

// A remainder that stays positive for negative input, unlike fmod: Wrap(-1, 44) is 43.
float Wrap(float v, float range) { return v - range * std::floor(v / range); }

bool LayerVisible(std::uint32_t mask, int layer) { return (mask & layers::Bit(layer)) != 0; }

// From a point to the nearest point of a box (0 inside it).
float NearestDistance(const Aabb& b, Vec3 p) {
    // On each axis at most one of the two differences is positive; between the faces both are not,
    // and the 0 wins.
    const float dx = std::max({b.min.x - p.x, 0.f, p.x - b.max.x});
    const float dy = std::max({b.min.y - p.y, 0.f, p.y - b.max.y});
    const float dz = std::max({b.min.z - p.z, 0.f, p.z - b.max.z});
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// How big a thing looks in a view: the pixels its bounding sphere's radius spans on the screen.
class ScreenSize {
  public:
    ScreenSize(const Camera& camera, int viewHeight)
        : orthographic_(camera.orthographic), eye_(camera.transform().position()) {
        const float half = 0.5f * static_cast<float>(std::max(viewHeight, 1));
        // Pixels per world unit, for perspective at a distance of one unit. A view 720 pixels high
        // with a 90 degree field of view gives 360 / tan(45°) = 360, so a radius of 1 spans 36
        // pixels at a distance of 10. The clamps keep the divisor away from zero.
        scale_ = orthographic_
                     ? half / std::max(camera.orthographicSize, 0.001f)
                     : half / std::tan(0.5f * math::Clamp(camera.fieldOfView, 1.f, 179.f) * math::kDeg2Rad);
    }
    float Pixels(const Aabb& b) const {
        const float radius = (b.max - b.min).Length() * 0.5f;
        if (orthographic_) return radius * scale_;
        // The lower limit avoids a division by zero when the eye sits at the box's centre; the
        // thing then counts as huge and is kept.
        return radius * scale_ / std::max(Vec3::Distance(b.center(), eye_), 0.001f);
    }

  private:
    bool orthographic_;
    Vec3 eye_;
    float scale_ = 1.f;
};

// CPU time used so far by all threads of the process. Only the difference of two readings says
// something about a frame, and with several busy threads it can exceed the real time passed.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace

Renderer::Renderer(Engine& engine, std::shared_ptr<RenderBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {}

// Defined here, where Candidate is complete, because destroying scratch_ needs the full type.
Renderer::~Renderer() = default;

void Renderer::AllocateTarget(RenderTexture& texture) {
    // A non-zero id means the texture is already backed; allocating again would replace its image.
    if (texture.id() != 0) return;
    std::uint32_t id = backend_->CreateRenderTarget(texture.width(), texture.height());
    // The release function holds the back end weakly: a texture may outlive the device, and
    // freeing it then does nothing.
    std::weak_ptr<RenderBackend> weak = backend_;
    texture.Bind(id, [weak](std::uint32_t target) {
        if (auto b = weak.lock()) b->DestroyTexture({target, 0, 0});
    });
    // Remember the version this image was made for. A texture built with 512 x 512 already has
    // version 1, and without this entry EnsureTarget would resize it at once for nothing.
    targetVersions_[id] = texture.version();
}

// Brings the device image in line with the texture just before it is drawn into: a texture that
// has no image yet gets one, and one whose version moved on since the last call is resized under
// the same id.
void Renderer::EnsureTarget(RenderTexture& texture) {
    if (texture.id() == 0) {
        AllocateTarget(texture);
        return;
    }
    unsigned& version = targetVersions_[texture.id()];
    if (version != texture.version()) {
        backend_->ResizeRenderTarget(texture.id(), texture.width(), texture.height());
        version = texture.version();
    }
}

// Falls back to default settings when the engine has none, so lighting and views can be built
// regardless. BuildShadow asks for the service itself and draws no shadows without it.
const RenderSettings& Renderer::Settings() const {
    static const RenderSettings fallback;
    const RenderSettings* settings = engine_.service<RenderSettings>();
    return settings ? *settings : fallback;
}

// Fills frame_.lighting for the whole frame. It appends local lights, so frame_.Clear() must have
// run before it; `viewer` only decides which local lights are kept.
void Renderer::BuildLighting(const Vec3& viewer) {
    RenderWorld& world = RenderWorld::Of(engine_);
    const RenderSettings* settings = &Settings();
    LightingData& L = frame_.lighting;

    float rain = 0.f, dimming = 0.f;
    L.wetness = 0.f;
    // Only the first rain in the list counts; several active ones do not add up.
    if (!world.rains.items().empty()) {
        const RainEffect* r = world.rains.items().front();
        rain = r->clampedIntensity();
        // With lightDimming 0.5 and intensity 0.6 this is 0.3, so the sun keeps 70 % of its light.
        dimming = r->lightDimming * rain;
        L.wetness = r->wetness();
    }

    // The sun: the scene's, or the brightest directional light.
    const Light* sun = settings->sun.get();
    // A chosen sun that is switched off counts as unset, and the search below takes over.
    if (sun && !sun->isActiveAndEnabled()) sun = nullptr;
    if (!sun) {
        // Starting below zero lets a directional light of intensity 0 still be picked; on a tie
        // the earlier one in the list stays.
        float best = -1.f;
        for (const Light* l : world.lights.items())
            if (l->type == LightType::Directional && l->intensity > best) {
                best = l->intensity;
                sun = l;
            }
    }
    if (sun) {
        // A light shines along its forward axis, while sunDirection points back toward the sun.
        L.sunDirection = (sun->transform().forward() * -1.f).Normalized();
        L.sunColor = Scale(sun->color, sun->intensity * (1.f - dimming));
        L.sunShadows = sun->shadows;
    } else {
        // Without a directional light a fixed direction keeps the vector valid; the black colour
        // adds no light and makes BuildShadow stop early.
        L.sunDirection = Vec3{0.3f, 0.8f, -0.5f}.Normalized();
        L.sunColor = Color::Black();
    }

    const Material* sky = settings->skybox.get();
    L.hasSky = sky != nullptr;
    if (sky) {
        // The tint is doubled, so a mid-grey tint of 0.5 leaves the sky's colours unchanged and
        // brighter tints lift them.
        Color tint = Scale(sky->tint, 2.f);
        Color grey{0.55f, 0.58f, 0.62f, 1.f};
        L.skyColor = Mul(Mix(sky->skyColor, grey, rain * 0.7f), tint);
        L.horizonColor = Mul(Mix(sky->horizonColor, grey, rain * 0.6f), tint);
        L.groundColor = Mul(sky->groundColor, tint);
    } else {
        L.skyColor = settings->ambientSkyColor;
        L.horizonColor = settings->fogColor;
        L.groundColor = settings->ambientGroundColor;
    }
    // Full rain takes 30 % of the ambient light, on top of the greyer sky colours it may be
    // derived from below.
    float ambientScale = settings->ambientIntensity * (1.f - 0.3f * rain);
    if (settings->ambientMode == AmbientMode::Skybox && sky) {
        // Light from the whole sky is weaker than the sun's: about two thirds of its colour.
        L.ambientSky = Scale(Mix(L.skyColor, L.horizonColor, 0.6f), ambientScale * 0.62f);
        L.ambientGround = Scale(Mix(L.groundColor, L.horizonColor, 0.3f), ambientScale * 0.62f);
    } else {
        L.ambientSky = Scale(settings->ambientSkyColor, ambientScale);
        L.ambientGround = Scale(settings->ambientGroundColor, ambientScale);
    }

    L.fog = settings->fog;
    L.fogMode = settings->fogMode;
    // The horizon colour already carries the tint and the rain's grey, so distant things fade into
    // the sky as it is drawn this frame.
    L.fogColor = settings->fogColorFromSky ? L.horizonColor : settings->fogColor;
    L.fogStart = settings->fogStartDistance * (1.f - 0.7f * rain);
    // Rain pulls the fog closer: at full intensity 120..600 becomes 36..240. The end stays at
    // least one unit past the start, so the linear fog range cannot shrink to nothing or turn
    // round.
    L.fogEnd = std::max(L.fogStart + 1.f, settings->fogEndDistance * (1.f - 0.6f * rain));
    L.fogDensity = settings->fogDensity * (1.f + 2.f * rain);
    L.time = static_cast<float>(engine_.time().unscaledTime);

    // Local lights: the nearest few to the viewer whose reach it is in or near.
    struct Scored {
        float score;
        const Light* light;
    };
    std::vector<Scored> scored;
    for (const Light* l : world.lights.items()) {
        if (l->type == LightType::Directional || l->intensity <= 0.f) continue;
        // The score is the distance to the edge of the light's reach, negative inside it. A light
        // of range 60 at 70 units scores 10 and goes before one of range 10 at 40 units, which
        // scores 30. Lights whose reach ends more than 150 units away are left out.
        float d = Vec3::Distance(l->transform().position(), viewer) - l->range;
        if (d > 150.f) continue;
        scored.push_back({d, l});
    }
    std::sort(scored.begin(), scored.end(),
              [](const Scored& a, const Scored& b) { return a.score < b.score; });
    // Cut after sorting, so the lights dropped are those whose reach ends farthest from the
    // viewer.
    if (scored.size() > static_cast<std::size_t>(Light::kMaxLocalLights))
        scored.resize(Light::kMaxLocalLights);
    for (const Scored& s : scored) {
        const Light& l = *s.light;
        LocalLightData d;
        d.type = l.type;
        d.position = l.transform().position();
        d.direction = l.transform().forward();
        d.range = std::max(l.range, 0.01f);
        if (l.type == LightType::Spot) {
            // The cosines are taken of half the cone's angle, and the inner cone is three quarters
            // of it: a spotAngle of 60 gives cos 30° outside and cos 22.5° inside. The clamp keeps
            // the inner cosine above the outer one, even for an angle of 0.
            float half = math::Clamp(l.spotAngle, 1.f, 179.f) * 0.5f * math::kDeg2Rad;
            d.cosOuter = std::cos(half);
            d.cosInner = std::cos(half * 0.75f);
        }
        d.color = Scale(l.color, l.intensity);
        L.localLights.push_back(d);
    }
}

// Builds everything one camera draws: it culls the renderers, sorts what is left into opaque and
// blended candidates, merges equal opaque ones into instanced draws, then adds lines and rain.
// BuildLighting must have run, and with receiveShadows set BuildShadow too, since its matrix
// decides which instances lie in the shadow map.
void Renderer::BuildView(const Camera& camera, bool receiveShadows) {
    RenderWorld& world = RenderWorld::Of(engine_);
    ViewData view;
    view.width = camera.pixelWidth();
    view.height = camera.pixelHeight();
    if (camera.targetTexture) {
        // Ensure the image before reading the id, which is 0 until the texture has one, and 0 as a
        // target means the screen.
        EnsureTarget(*camera.targetTexture);
        view.target = camera.targetTexture->id();
        view.flipY = true;
    }
    view.view = camera.worldToCameraMatrix();
    view.projection =
        camera.ProjectionFor(static_cast<float>(view.width) / static_cast<float>(std::max(view.height, 1)));
    view.viewProjection = view.projection * view.view;
    view.cameraPosition = camera.transform().position();
    view.orthographic = camera.orthographic;
    view.clear = camera.clearFlags;
    view.background = camera.backgroundColor;
    view.drawSky = camera.clearFlags == CameraClear::Skybox && frame_.lighting.hasSky;
    view.receiveShadows = receiveShadows;
    view.plain = camera.targetTexture != nullptr;

    // Culling tests world-space boxes directly, because the planes come from the combined view and
    // projection.
    const Planes planes = FrustumPlanes(view.viewProjection);
    const Vec3 eye = view.cameraPosition;
    const ScreenSize size(camera, view.height);
    const float smallest = Settings().smallestPixels;
    const float detailDistance = Settings().detailDistance;
    // Beyond the shadow map's box the sun is never blocked: a surface there needs no look-up.
    const Planes shadowBox = FrustumPlanes(frame_.shadow.viewProjection);
    scratch_.clear();
    std::vector<Candidate> blended;
    for (const MeshRenderer* r : world.renderers.items()) {
        if (r->staticBatched || !r->mesh || r->sharedMaterials.empty()) continue;
        if (!LayerVisible(camera.cullingMask, r->gameObject().layer)) continue;
        Aabb b = r->bounds();
        if (!Visible(planes, b)) continue;
        // Too small to see from here: a hand at a hundred metres is less than a pixel.
        if (size.Pixels(b) < smallest) continue;
        // Detail parts are measured from their box's centre; orthographic cameras skip this limit.
        if (r->detail && !camera.orthographic && Vec3::Distance(b.center(), eye) > detailDistance) continue;
        // The switch uses the nearest point of the box, so a large building keeps its full mesh
        // while the camera stands beside one end. Culling above used the main mesh's box for
        // either choice.
        const bool far = r->lodMesh && (camera.orthographic || NearestDistance(b, eye) > r->lodDistance);
        if (r->onlyFar && !far) continue;
        // Its group's stand-in draws it there.
        if (!r->handOverBounds.empty() &&
            (camera.orthographic ||
             NearestDistance(r->handOverBounds.Transformed(r->localToWorld()), eye) > r->lodDistance))
            continue;
        const Mesh* mesh = far ? r->lodMesh.get() : r->mesh.get();
        // An empty far mesh ends here, before the renderer is counted as visible.
        if (mesh->indices.empty()) continue;
        // Counted once for each view, so a renderer seen by two cameras adds 2.
        ++stats_.visibleRenderers;
        // Candidates keep this matrix's address, so renderers must not move or leave before the
        // matrices are copied into frame_.instances below.
        const Mat4& model = r->localToWorld();
        // Opaque draws go nearest first, so hidden pixels fail the depth test before shading;
        // blended ones farthest first by their centres.
        const float centre = Vec3::Distance(b.center(), eye), nearest = NearestDistance(b, eye);
        // The shadow box is only meaningful when BuildShadow filled it this frame, hence the check
        // of receiveShadows first.
        const bool inShadowMap = receiveShadows && Visible(shadowBox, b);
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            const Material* m = r->MaterialFor(s).get();
            if (!m) continue;
            SubMesh range = mesh->subMesh(s);
            if (range.indexCount == 0) continue;
            Candidate c{m,
                        mesh,
                        range.firstIndex,
                        range.indexCount,
                        &model,
                        r->ColorFor(s),
                        m->transparent ? centre : nearest,
                        inShadowMap};
            (m->transparent ? blended : scratch_).push_back(c);
        }
    }
    // Ordering by address has no meaning of its own; it only brings equal material, mesh and
    // sub-mesh next to each other, so that each run can become one draw.
    std::sort(scratch_.begin(), scratch_.end(), [](const Candidate& a, const Candidate& b) {
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.firstIndex < b.firstIndex;
    });
    for (std::size_t i = 0; i < scratch_.size();) {
        std::size_t j = i;
        // The instances of a draw lie side by side in the frame's shared array. If it holds 10
        // entries and the run covers candidates 4 to 6, the item gets firstInstance 10 and
        // instanceCount 3; the count is filled in after the run is known.
        DrawItem item{scratch_[i].mesh,
                      {scratch_[i].firstIndex, scratch_[i].indexCount},
                      scratch_[i].material,
                      static_cast<std::uint32_t>(frame_.instances.size()),
                      0,
                      scratch_[i].distance};
        while (j < scratch_.size() && scratch_[j].material == scratch_[i].material &&
               scratch_[j].mesh == scratch_[i].mesh && scratch_[j].firstIndex == scratch_[i].firstIndex) {
            frame_.instances.push_back({*scratch_[j].model, scratch_[j].color});
            // The flags hold for the whole draw: a single coloured or shadowed instance sets them
            // for all instances of the run.
            item.colored |= scratch_[j].color != Color::White();
            item.inShadowMap |= scratch_[j].inShadowMap;
            ++j;
        }
        item.instanceCount = static_cast<std::uint32_t>(j - i);
        // A merged draw is placed by its nearest instance.
        for (std::size_t k = i; k < j; ++k) item.distance = std::min(item.distance, scratch_[k].distance);
        view.opaque.push_back(item);
        i = j;
    }
    // Merging needed the order by material; now the finished draws are put front to back. The
    // stable sort keeps draws of equal distance grouped by material.
    std::stable_sort(view.opaque.begin(), view.opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    std::sort(blended.begin(), blended.end(),
              [](const Candidate& a, const Candidate& b) { return a.distance > b.distance; });
    for (const Candidate& c : blended) {
        // Blended candidates are not merged: each stays its own draw, so the order from far to
        // near holds between any two of them.
        view.transparent.push_back({c.mesh,
                                    {c.firstIndex, c.indexCount},
                                    c.material,
                                    static_cast<std::uint32_t>(frame_.instances.size()),
                                    1,
                                    c.distance,
                                    c.color != Color::White(),
                                    c.inShadowMap});
        // Added after the item, whose firstInstance was the array's size and so is this entry's
        // index.
        frame_.instances.push_back({*c.model, c.color});
    }
    AppendLines(view, camera);
    // Rain is made around a perspective camera that draws to the screen; maps and other targets
    // stay dry.
    if (!camera.orthographic && camera.targetTexture == nullptr) AppendRain(view);

    for (const auto& list : {&view.opaque, &view.transparent})
        for (const DrawItem& d : *list) {
            ++stats_.drawCalls;
            // Three indices make a triangle, drawn once for each instance: 36 indices and 5
            // instances count as 60.
            stats_.triangles += static_cast<std::int64_t>(d.range.indexCount / 3) * d.instanceCount;
        }
    if (view.drawSky) ++stats_.drawCalls;
    if (!view.lineTriangles.empty()) {
        ++stats_.drawCalls;
        stats_.triangles += static_cast<std::int64_t>(view.lineTriangles.size() / 3);
    }
    ++stats_.views;
    // The view is moved away here, so the counting above has to come first.
    frame_.views.push_back(std::move(view));
}

// Turns each visible line into flat strips facing the camera, one quad a segment. Width and colour
// follow the distance covered, not the point's number, so uneven spacing does not distort the
// taper.
void Renderer::AppendLines(ViewData& view, const Camera& camera) const {
    RenderWorld& world = RenderWorld::Of(engine_);
    const Vec3 forward = camera.transform().forward();
    for (const LineRenderer* line : world.lines.items()) {
        if (line->positionCount() < 2 || !LayerVisible(camera.cullingMask, line->gameObject().layer))
            continue;
        std::vector<Vec3> pts = line->WorldPositions();
        float total = 0.f;
        for (std::size_t i = 1; i < pts.size(); ++i) total += Vec3::Distance(pts[i - 1], pts[i]);
        // Points that all coincide have no length to divide by.
        if (total <= 0.f) continue;
        Color tint = line->material ? line->material->color : Color::White();
        float run = 0.f;
        for (std::size_t i = 1; i < pts.size(); ++i) {
            Vec3 a = pts[i - 1], b = pts[i];
            Vec3 dir = b - a;
            float len = dir.Length();
            if (len < 1e-5f) continue;
            // Shares of the total length at both ends: for points at 0, 1 and 4 units the second
            // segment runs from 0.25 to 1.
            float ta = run / total, tb = (run + len) / total;
            run += len;
            // An orthographic view looks the same way everywhere; in perspective the direction is
            // taken from the segment's middle.
            Vec3 toCamera = camera.orthographic ? forward * -1.f : (view.cameraPosition - (a + b) * 0.5f);
            // At right angles to both the segment and the view, so the strip shows its full width.
            // A unit vector has squared length 1, which makes 0.5 a clear border for the check
            // below.
            Vec3 side = Vec3::Cross(dir, toCamera).Normalized();
            if (side.SqrLength() < 0.5f) continue;  // looking straight along the segment
            float wa =
                math::LerpUnclamped(line->startWidth, line->endWidth, ta) * line->widthMultiplier * 0.5f;
            float wb =
                math::LerpUnclamped(line->startWidth, line->endWidth, tb) * line->widthMultiplier * 0.5f;
            Color ca = Mul(Color::Lerp(line->startColor, line->endColor, ta), tint);
            Color cb = Mul(Color::Lerp(line->startColor, line->endColor, tb), tint);
            // Mul kept only the line colour's alpha, so alpha is set again here with the
            // material's share included.
            ca.a = math::LerpUnclamped(line->startColor.a, line->endColor.a, ta) * tint.a;
            cb.a = math::LerpUnclamped(line->startColor.a, line->endColor.a, tb) * tint.a;
            // Extend each piece by half its width so corners close.
            Vec3 ext = dir / len;
            Vec3 a0 = a - ext * wa - side * wa, a1 = a - ext * wa + side * wa;
            Vec3 b0 = b + ext * wb - side * wb, b1 = b + ext * wb + side * wb;
            // Two triangles sharing the diagonal from a0 to b1; each end carries its own colour,
            // which blends along the segment.
            view.lineTriangles.insert(view.lineTriangles.end(),
                                      {{a0, ca}, {a1, ca}, {b1, cb}, {a0, ca}, {b1, cb}, {b0, cb}});
        }
    }
}

// Adds the rain's streaks as camera-facing quads. No drop is stored: each position is worked out
// anew from the streak's number, the time and the eye, so the same inputs give the same picture.
void Renderer::AppendRain(ViewData& view) const {
    RenderWorld& world = RenderWorld::Of(engine_);
    if (world.rains.items().empty()) return;
    const RainEffect& rain = *world.rains.items().front();
    const int count = rain.streakCount();
    if (count <= 0) return;
    const float r = std::max(rain.radius, 1.f), span = 2.f * r;
    const float t = static_cast<float>(engine_.time().time);
    const Vec3 eye = view.cameraPosition;
    const Vec3 fall = Vec3{0.08f, -1.f, 0.05f}.Normalized();
    for (int i = 0; i < count; ++i) {
        // Three hash inputs for each streak, one an axis; stepping by 3 keeps neighbouring streaks
        // from sharing a value.
        auto k = static_cast<std::uint32_t>(i) * 3u;
        // World-anchored columns wrapped into the box around the camera, so streaks stay put as it moves.
        float x = eye.x + Wrap(Hash01(k) * span - eye.x, span) - r;
        float z = eye.z + Wrap(Hash01(k + 1) * span - eye.z, span) - r;
        // Height is counted from the eye, unlike x and z: a streak falls from 0.6 r above it to r
        // below, then starts again at the top. With r = 22 and 14 units a second, the 35.2 units
        // take about 2.5 seconds.
        float y = eye.y + r * 0.6f - Wrap(Hash01(k + 2) * span + t * rain.fallSpeed, span * 0.8f);
        Vec3 head{x, y, z};
        // The head is the lower, leading end, and the tail trails above it along the slightly
        // slanted fall direction.
        Vec3 tail = head - fall * rain.streakLength;
        // Half the width, so a streak is 0.024 units wide and turned toward the eye.
        Vec3 side = Vec3::Cross(fall, eye - head).Normalized() * 0.012f;
        Color top = rain.streakColor, bottom = rain.streakColor;
        // The tail fades to nothing, while the head keeps the streak colour's alpha.
        top.a = 0.f;
        view.lineTriangles.insert(view.lineTriangles.end(), {{tail - side, top},
                                                             {tail + side, top},
                                                             {head + side, bottom},
                                                             {tail - side, top},
                                                             {head + side, bottom},
                                                             {head - side, bottom}});
    }
}

// Fits the sun's shadow map around the area ahead of the main camera and collects the casters
// inside it. BuildLighting must have run, since the sun's direction, colour and shadow switch come
// from its result.
void Renderer::BuildShadow(const Camera& camera) {
    const RenderSettings* settings = engine_.service<RenderSettings>();
    ShadowData& shadow = frame_.shadow;
    // Returning here leaves shadow.enabled false, as Clear() set it. Besides the settings, a
    // nearly black sun or one lower than about 3 degrees above the horizon (y < 0.05) casts no
    // shadows.
    if (!settings || !settings->shadows || !frame_.lighting.sunShadows ||
        frame_.lighting.sunColor.r + frame_.lighting.sunColor.g + frame_.lighting.sunColor.b < 0.02f ||
        frame_.lighting.sunDirection.y < 0.05f)
        return;
    // Half the side of the square the map covers. A shadowDistance of 70 gives 42, and the centre
    // is put 33.6 units ahead of the camera, so the map favours what the camera faces over what is
    // behind it.
    const float radius = std::max(settings->shadowDistance, 5.f) * 0.6f;
    Vec3 forward = camera.transform().forward();
    // Only the heading counts: looking up or down must not pull the centre closer. The centre is
    // then set at height 0, whatever the camera's own height.
    forward.y = 0.f;
    forward = forward.Normalized();
    Vec3 center = camera.transform().position() + forward * radius * 0.8f;
    center.y = 0.f;
    const Vec3 toSun = frame_.lighting.sunDirection;
    // With the sun almost overhead, the usual up vector would be parallel to the view direction
    // and leave the rotation undefined, so another axis is used.
    Quat rotation =
        Quat::LookRotation(toSun * -1.f, std::fabs(toSun.y) > 0.99f ? Vec3::Forward() : Vec3::Up());
    // Snap the centre to whole shadow-map texels, so edges do not crawl as the camera moves.
    const int mapSize = std::clamp(settings->shadowMapSize, 256, 4096);
    // World size of one texel: 84 units over 2048 texels is about 0.041.
    const float texel = 2.f * radius / static_cast<float>(mapSize);
    // The view has the rotation but no offset, so the snapping grid stays fixed in the world while
    // the sun stands still, however the camera moves.
    Mat4 lightView = Mat4::View({0, 0, 0}, rotation);
    Vec3 ls = lightView.MultiplyPoint(center);
    ls.x = std::floor(ls.x / texel) * texel;
    ls.y = std::floor(ls.y / texel) * texel;
    center = rotation * ls;
    const float depthRange = 400.f;
    // The light's eye sits 200 units toward the sun from the centre, half the depth range, so
    // casters well outside the camera's view still reach the map.
    Vec3 eye = center + toSun * (depthRange * 0.5f);
    Mat4 view = Mat4::View(eye, rotation);
    Mat4 proj = Mat4::Orthographic(radius, 1.f, 0.f, depthRange);
    shadow.viewProjection = proj * view;
    shadow.strength = settings->shadowStrength;
    shadow.mapSize = mapSize;
    shadow.enabled = true;

    RenderWorld& world = RenderWorld::Of(engine_);
    const Planes planes = FrustumPlanes(shadow.viewProjection);
    const Screen* screen = engine_.service<Screen>();
    // Sizes are judged from the main camera, not from the light: what matters is how large the
    // caster looks to the viewer.
    const ScreenSize size(camera, screen ? screen->height : 720);
    // scratch_ is shared with BuildView, so the casters must be turned into draw items before this
    // method returns.
    scratch_.clear();
    for (const MeshRenderer* r : world.renderers.items()) {
        if (r->staticBatched || r->onlyFar || !r->castShadows || !r->mesh || r->sharedMaterials.empty())
            continue;
        // The main camera's mask applies here too, so a layer it does not show casts no shadow
        // into its view.
        if (!LayerVisible(camera.cullingMask, r->gameObject().layer)) continue;
        const Aabb b = r->bounds();
        if (!Visible(planes, b)) continue;
        // Small things cast shadows only close to the camera, where their shadow reads.
        if (size.Pixels(b) < settings->smallestShadowCasterPixels) continue;
        if (r->detail &&
            Vec3::Distance(b.center(), camera.transform().position()) > settings->detailShadowDistance)
            continue;
        for (int s = 0; s < r->mesh->subMeshCount(); ++s) {
            const Material* m = r->MaterialFor(s).get();
            // Only opaque, lit surfaces cast; the other sub-meshes of the same renderer are still
            // looked at.
            if (!m || m->transparent || m->shader != ShaderKind::Lit) continue;
            SubMesh range = r->mesh->subMesh(s);
            if (range.indexCount)
                scratch_.push_back({nullptr, r->mesh.get(), range.firstIndex, range.indexCount,
                                    &r->localToWorld(), Color::White(), 0.f});
        }
    }
    std::sort(scratch_.begin(), scratch_.end(), [](const Candidate& a, const Candidate& b) {
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.firstIndex < b.firstIndex;
    });
    for (std::size_t i = 0; i < scratch_.size();) {
        std::size_t j = i;
        DrawItem item{scratch_[i].mesh,
                      {scratch_[i].firstIndex, scratch_[i].indexCount},
                      nullptr,
                      static_cast<std::uint32_t>(frame_.instances.size()),
                      0,
                      0.f};
        while (j < scratch_.size() && scratch_[j].mesh == scratch_[i].mesh &&
               scratch_[j].firstIndex == scratch_[i].firstIndex) {
            frame_.instances.push_back({*scratch_[j].model, Color::White()});
            ++j;
        }
        item.instanceCount = static_cast<std::uint32_t>(j - i);
        // `item` joins the casters once its count is known; the view-independent totals below
        // include shadow draws in drawCalls as well as in their own counter.
        shadow.casters.push_back(item);
        stats_.drawCalls += 1;
        stats_.shadowDrawCalls += 1;
        stats_.triangles += static_cast<std::int64_t>(item.range.indexCount / 3) * item.instanceCount;
        stats_.shadowCasters += static_cast<int>(item.instanceCount);
        i = j;
    }
}

// Runs the scene part of a frame: it closes the previous frame's statistics, then builds lighting,
// shadow and views and passes them on. A back end that draws no frames gets only the smoothed
// frame time updated.
void Renderer::RenderScene() {
    const float dt = engine_.time().unscaledDeltaTime;
    if (dt > 0.f)
        stats_.frameMilliseconds =
            stats_.frameMilliseconds <= 0.f
                ? dt * 1000.f
                : stats_.frameMilliseconds + (dt * 1000.f - stats_.frameMilliseconds) * 0.05f;
    if (!backend_->drawsFrames()) return;
    // Must come before stats_ is reset, since it reads the previous frame's counts.
    CountLastFrame(dt);
    const float ms = stats_.frameMilliseconds;
    const int screenDraws = stats_.screenDrawCalls;
    const std::int64_t screenTriangles = stats_.screenTriangles;
    stats_ = RenderStats{};
    stats_.frameMilliseconds = ms;
    // The screen is drawn after this, at the end of the frame: until then it shows the last one's.
    stats_.screenDrawCalls = screenDraws;
    stats_.screenTriangles = screenTriangles;
    frame_.Clear();

    RenderWorld& world = RenderWorld::Of(engine_);
    // Sort a copy: the world's own list must keep its order, because each component remembers its
    // index there for removal.
    std::vector<const Camera*> cameras(world.cameras.items().begin(), world.cameras.items().end());
    // Render targets first (the screen may show them), then screen cameras by depth.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });
    const Camera* main = Camera::main(engine_);
    // Without a main camera the local lights are chosen around the origin, and no shadow map is
    // built.
    BuildLighting(main ? main->transform().position() : Vec3{});
    if (main && !main->orthographic) BuildShadow(*main);
    for (const Camera* c : cameras) {
        // A target with renderInterval 3 is drawn on frames 0, 3, 6 and so on; in between it adds
        // no view. One that has no image yet is not skipped, and cameras drawing to the screen
        // ignore the interval.
        if (c->targetTexture && c->targetTexture->id() != 0 && c->renderInterval > 1 &&
            engine_.time().frameCount % c->renderInterval != 0)
            continue;
        // The shadow map is fitted to the main camera, so no other view reads it.
        BuildView(*c, c == main && frame_.shadow.enabled);
    }
    const Screen* screen = engine_.service<Screen>();
    backend_->RenderFrame(frame_, screen ? screen->width : 1280, screen ? screen->height : 720);
}

// Records the previous frame as one sample. At this point stats_ still holds that frame's scene
// counts and the screen counts PresentScreen added after them.
void Renderer::CountLastFrame(float frameSeconds) {
    const double processMs = ProcessCpuMs();
    // Store the new reading before any early return, so a skipped frame's CPU time is not charged
    // to the next sample.
    const double lastProcessMs = std::exchange(lastProcessCpuMs_, processMs);
    // A frame that built no view, the engine's first frames and a missing earlier reading give
    // nothing to compare, so they are left out.
    if (stats_.views == 0 || engine_.time().frameCount <= 1 || lastProcessMs < 0.0) return;
    RenderFigures::Sample sample;
    sample.frameMs = frameSeconds * 1000.f;
    sample.processCpuMs = static_cast<float>(processMs - lastProcessMs);
    sample.gpuMs = backend_->gpuMilliseconds();
    sample.drawCalls = stats_.drawCalls + stats_.screenDrawCalls;
    sample.shadowDrawCalls = stats_.shadowDrawCalls;
    sample.triangles = stats_.triangles + stats_.screenTriangles;
    figures_.Add(sample);
}

// Draws the 2D commands gathered during the frame over the scene, then the statistics if they are
// switched on. Both use screenLayers_, one after the other, so the first must be drawn before it
// is built again.
void Renderer::PresentScreen() {
    DrawList2D* list = engine_.service<DrawList2D>();
    const Screen* screen = engine_.service<Screen>();
    const int w = screen ? screen->width : 1280, h = screen ? screen->height : 720;
    stats_.screenDrawCalls = 0;
    stats_.screenTriangles = 0;
    if (backend_->drawsFrames()) {
        if (list && !list->commands.empty()) {
            JoinScreenCommands(*list);
            screenLayers_.Build(*list);
            backend_->DrawScreen(screenLayers_, w, h);
            // Counted before the overlay is made, so it shows this frame's screen draws; the
            // overlay's own draws are not included.
            stats_.screenDrawCalls = screenLayers_.drawCount();
            stats_.screenTriangles = static_cast<std::int64_t>(screenLayers_.triangleCount());
        }
        const DisplaySettings* display = engine_.service<DisplaySettings>();
        if (display && display->showStats) {
            BuildStatsOverlay(stats_, overlay_, screen ? screen->dpiScale : 1.f);
            JoinScreenCommands(overlay_);
            screenLayers_.Build(overlay_);
            backend_->DrawScreen(screenLayers_, w, h);
        }
    }
    // Cleared even when nothing is drawn, or a headless run would pile up commands frame after
    // frame.
    if (list) list->Clear();
}

void Renderer::LogSummary() const {
    const RenderFigures::Summary s = figures_.Summarise();
    // A run without samples, such as a headless one, logs nothing.
    if (s.frames == 0) return;
    char line[256];
    std::snprintf(line, sizeof line,
                  "Rendered %lld frames: %.2f ms a frame on average (%.1f fps, slowest 1 %% %.1f fps), "
                  "%.0f draw calls (%.0f for shadows), %.0f triangles",
                  static_cast<long long>(s.frames), s.frameMsMean, s.framesPerSecond,
                  s.slowestPercentFramesPerSecond, s.drawCallsMean, s.shadowDrawCallsMean, s.trianglesMean);
    Log::Info(line);
}

bool Renderer::SaveScreenshot(const std::string& path) {
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    // No finished frame is an ordinary answer and returns quietly; only a failed write is logged
    // as an error.
    if (!backend_->ReadFrame(pixels, w, h)) return false;
    if (!WritePng(path, w, h, pixels)) {
        Log::Error("Could not write the screenshot " + path);
        return false;
    }
    Log::Info("Screenshot written to " + path);
    return true;
}

namespace {

// The TextureStore service forwards to the back end, which the renderer shares.
class BackendTextureStore : public TextureStore {
  public:
    explicit BackendTextureStore(std::shared_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}
    TextureHandle CreateTexture(int width, int height, TextureFormat format, const std::uint8_t* pixels,
                                bool smooth) override {
        return backend_->CreateTexture(width, height, format, pixels, smooth);
    }
    void UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                       const std::uint8_t* pixels) override {
        backend_->UpdateTexture(texture, x, y, width, height, pixels);
    }
    void DestroyTexture(TextureHandle texture) override { backend_->DestroyTexture(texture); }

  private:
    // Shared ownership keeps the device alive for texture users even if the Renderer goes first.
    std::shared_ptr<RenderBackend> backend_;
};

}  // namespace

// Sets up what drawing needs in an engine. Settings and lists that the engine already has are
// kept, so callers can provide their own beforehand.
void InstallRenderer(Engine& engine, std::shared_ptr<RenderBackend> backend) {
    Services& s = engine.services();
    if (!engine.service<Screen>()) s.Provide(std::make_unique<Screen>());
    if (!engine.service<DisplaySettings>()) s.Provide(std::make_unique<DisplaySettings>());
    if (!engine.service<RenderSettings>()) s.Provide(std::make_unique<RenderSettings>());
    if (!engine.service<DrawList2D>()) s.Provide(std::make_unique<DrawList2D>());
    RenderWorld::Of(engine);
    // The store takes a copy of the pointer; the Renderer after it takes the last one by move, so
    // the two lines cannot swap places.
    s.Provide<TextureStore>(std::make_unique<BackendTextureStore>(backend));
    s.Provide(std::make_unique<Renderer>(engine, std::move(backend)));
    engine.AddStageHandler(FrameStage::Render, [&engine] {
        // The renderer is looked up at each call, so the handler does nothing once the service is
        // gone.
        if (Renderer* r = engine.service<Renderer>()) r->RenderScene();
    });
    engine.AddStageHandler(FrameStage::EndOfFrame, [&engine] {
        if (Renderer* r = engine.service<Renderer>()) r->PresentScreen();
    });
}

// The back end is made without `collect`, so no views are built.
void InstallNullRenderer(Engine& engine) { InstallRenderer(engine, std::make_shared<NullRenderBackend>()); }

}  // namespace narik
