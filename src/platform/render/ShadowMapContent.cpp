/*
 * Flattens what a frame's shadow map depends on into 64-bit words and compares them with the words
 * kept from the last recorded frame; the two buffers trade places only when they differ.
 */
#include "platform/render/ShadowMapContent.h"

#include <cstring>

#include "platform/render/Mesh.h"

namespace narik {

namespace {

void PutFloats(const float* values, std::size_t count, std::vector<std::uint64_t>& out) {
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t bits = 0;
        // Bits compare exactly: a NaN equals itself and cannot force a redraw each frame, while 0
        // and -0 count as different.
        std::memcpy(&bits, &values[i], sizeof bits);
        out.push_back(bits);
    }
}

}  // namespace

void ShadowMapContent::Describe(const FrameData& frame, std::vector<std::uint64_t>& out) const {
    out.clear();
    const ShadowData& shadow = frame.shadow;
    PutFloats(shadow.viewProjection.Data(), 16, out);
    out.push_back(static_cast<std::uint64_t>(shadow.mapSize));
    for (const DrawItem& d : shadow.casters) {
        out.push_back(reinterpret_cast<std::uintptr_t>(d.mesh));
        out.push_back(d.mesh ? d.mesh->version() : 0u);
        // First index in the high half, count in the low: 3 and 6 give 0x300000006.
        out.push_back(static_cast<std::uint64_t>(d.range.firstIndex) << 32 | d.range.indexCount);
        out.push_back(d.instanceCount);
        for (std::uint32_t i = d.firstInstance; i < d.firstInstance + d.instanceCount; ++i)
            if (i < frame.instances.size()) PutFloats(frame.instances[i].model.Data(), 16, out);
    }
}

bool ShadowMapContent::Changed(const FrameData& frame) {
    Describe(frame, scratch_);
    // An empty record counts as a change.
    if (!words_.empty() && scratch_ == words_) return false;
    words_.swap(scratch_);
    return true;
}

}  // namespace narik
