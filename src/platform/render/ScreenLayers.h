#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/DrawList2D.h"

namespace narik {

// One screen vertex with its layer: the nearer, the later its triangle comes in the draw list.
struct LayeredVertex {
    float x = 0, y = 0;  // screen pixels, origin top-left, y down
    float depth = 1.f;   // in the depth test's range, 0 near to 1 far
    float u = 0, v = 0;
    Color color;
};

// A run of triangles one draw carries: consecutive vertices, three to a triangle.
struct LayeredRun {
    TextureHandle texture;
    bool alphaTexture = false;
    ScissorRect clip;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
};

// The screen's triangles arranged so a software renderer shades each covered pixel as few times
// as it can. Panels stack card on shadow on card: drawn in order, every layer is blended over the
// one below, though a solid card hides all of them. So the solid plain-colour triangles are drawn
// first, topmost first, each writing its layer to the depth buffer; then everything that blends,
// in the list's order, where nothing solid above it hides it. Every pixel ends as it would drawn
// in order: a solid triangle's colour does not depend on what is under it.
class ScreenLayers {
  public:
    // Rebuilds the layers from a list whose commands are joined (plain colour marked on its vertices).
    void Build(const DrawList2D& list);

    const std::vector<LayeredVertex>& vertices() const { return vertices_; }
    const std::vector<LayeredRun>& solid() const { return solid_; }
    const std::vector<LayeredRun>& blended() const { return blended_; }
    std::size_t triangleCount() const { return vertices_.size() / 3; }
    int drawCount() const { return static_cast<int>(solid_.size() + blended_.size()); }

  private:
    void AddSolid(const DrawList2D& list, const DrawCommand2D& c, std::uint32_t firstIndex, float depth);
    void AddBlended(const DrawList2D& list, const DrawCommand2D& c, std::uint32_t firstIndex, float depth);

    std::vector<LayeredVertex> vertices_;
    std::vector<LayeredVertex> blendedVertices_;
    std::vector<LayeredRun> solid_;
    std::vector<LayeredRun> blended_;
    const DrawCommand2D* lastBlended_ = nullptr;  // the command the last blended run draws
};

}  // namespace narik
