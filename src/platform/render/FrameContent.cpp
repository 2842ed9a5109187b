/*
 * Flattens what a frame would draw into a list of words, so that two frames can be compared word
 * by word. DescribeShadowMap covers the shadow pass alone, and DescribeScene extends it with
 * lighting and views. ContentRecord keeps the last description and tells whether a new one
 * differs. A field left out here can change without being noticed.
 */
#include "platform/render/FrameContent.h"

#include <cstring>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace narik {

namespace {

// Compares by bit pattern, so 0 and -0 count as different, while a NaN equals the same NaN.
void Put(float value, ContentWords& out) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    out.push_back(bits);
}
void Put(const Mat4& m, ContentWords& out) {
    for (int i = 0; i < 16; ++i) Put(m.Data()[i], out);
}
void Put(Vec3 v, ContentWords& out) { Put(v.x, out), Put(v.y, out), Put(v.z, out); }
void Put(Color c, ContentWords& out) { Put(c.r, out), Put(c.g, out), Put(c.b, out), Put(c.a, out); }

// Everything a lit material gives its surfaces (its fields can be set without its version).
void PutMaterial(const Material* m, ContentWords& out) {
    // The address stands for the material's identity; a null material adds this word and nothing
    // more.
    out.push_back(reinterpret_cast<std::uintptr_t>(m));
    if (!m) return;
    // The shader takes the low 8 bits and the flags follow, so its value must stay below 256.
    // Shader 2 with only transparent set gives 2 + 512 = 514.
    out.push_back(static_cast<std::uint64_t>(m->shader) | std::uint64_t{m->vertexColors} << 8 |
                  std::uint64_t{m->transparent} << 9 | std::uint64_t{m->doubleSided} << 10 |
                  std::uint64_t{m->emissionEnabled()} << 11);
    Put(m->color, out);
    Put(m->emissionColor, out);
    Put(m->glossiness, out);
}

// The mesh counts by address and version, so its vertices aren't read here. Instances are written
// by value and firstInstance is left out, so the same instances elsewhere in the frame's array
// still compare equal.
void PutDraw(const FrameData& frame, const DrawItem& d, ContentWords& out) {
    out.push_back(reinterpret_cast<std::uintptr_t>(d.mesh));
    out.push_back(d.mesh ? d.mesh->version() : 0u);
    out.push_back(static_cast<std::uint64_t>(d.range.firstIndex) << 32 | d.range.indexCount);
    out.push_back(std::uint64_t{d.instanceCount} | std::uint64_t{d.colored} << 32 |
                  std::uint64_t{d.inShadowMap} << 33);
    for (std::uint32_t i = d.firstInstance;
         i < d.firstInstance + d.instanceCount && i < frame.instances.size(); ++i) {
        Put(frame.instances[i].model, out);
        Put(frame.instances[i].color, out);
    }
}

void PutLighting(const LightingData& L, ContentWords& out) {
    Put(L.sunDirection, out);
    Put(L.sunColor, out);
    Put(L.ambientSky, out);
    Put(L.ambientGround, out);
    Put(L.fogColor, out);
    Put(L.skyColor, out);
    Put(L.horizonColor, out);
    Put(L.groundColor, out);
    out.push_back(std::uint64_t{L.sunShadows} | std::uint64_t{L.fog} << 1 | std::uint64_t{L.hasSky} << 2 |
                  static_cast<std::uint64_t>(L.fogMode) << 8);
    for (float f : {L.fogStart, L.fogEnd, L.fogDensity, L.wetness}) Put(f, out);
    // The count goes before the items, here and for the other lists, so that entries of one list
    // can't pass for those of the next.
    out.push_back(L.localLights.size());
    for (const LocalLightData& l : L.localLights) {
        out.push_back(static_cast<std::uint64_t>(l.type));
        Put(l.position, out);
        Put(l.direction, out);
        for (float f : {l.range, l.cosOuter, l.cosInner}) Put(f, out);
        Put(l.color, out);
    }
}

void PutView(const FrameData& frame, const ViewData& v, ContentWords& out) {
    Put(v.viewProjection, out);
    Put(v.cameraPosition, out);
    Put(v.background, out);
    out.push_back(std::uint64_t{v.target} | static_cast<std::uint64_t>(v.clear) << 32 |
                  std::uint64_t{v.orthographic} << 40 | std::uint64_t{v.flipY} << 41 |
                  std::uint64_t{v.drawSky} << 42 | std::uint64_t{v.receiveShadows} << 43 |
                  std::uint64_t{v.plain} << 44);
    // Each size goes through 32 bits unsigned first; a negative height widened directly would
    // overwrite the width's half.
    out.push_back(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.width)) << 32 |
                  static_cast<std::uint32_t>(v.height));
    for (const auto* list : {&v.opaque, &v.transparent}) {
        out.push_back(list->size());
        for (const DrawItem& d : *list) {
            PutMaterial(d.material, out);
            PutDraw(frame, d, out);
        }
    }
    out.push_back(v.lineTriangles.size());
    for (const LineVertex& p : v.lineTriangles) Put(p.position, out), Put(p.color, out);
}

}  // namespace

// Casters are described without their materials, through mesh, range and instances only.
void DescribeShadowMap(const FrameData& frame, ContentWords& out) {
    out.clear();
    const ShadowData& shadow = frame.shadow;
    out.push_back(shadow.enabled);
    Put(shadow.viewProjection, out);
    Put(shadow.strength, out);
    out.push_back(static_cast<std::uint64_t>(shadow.mapSize));
    out.push_back(shadow.casters.size());
    for (const DrawItem& d : shadow.casters) PutDraw(frame, d, out);
}

void DescribeScene(const FrameData& frame, ContentWords& out) {
    // Has to come first, because it clears the list before writing.
    DescribeShadowMap(frame, out);
    PutLighting(frame.lighting, out);
    out.push_back(frame.views.size());
    for (const ViewData& v : frame.views) PutView(frame, v, out);
}

// The first call reports a change, as nothing is held yet. On a change the buffers are swapped,
// which saves a copy but leaves the caller holding the previous words, so it must describe again
// before the next call.
bool ContentRecord::Changed(ContentWords& described) {
    if (!words_.empty() && described == words_) return false;
    words_.swap(described);
    return true;
}

}  // namespace narik
