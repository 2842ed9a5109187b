#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vec.h"

namespace narik {

// A texture known to the renderer. Id 0 is a 1×1 white texture, for plain colour.
struct TextureHandle {
    std::uint32_t id = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TextureHandle&) const = default;
};

enum class TextureFormat { RGBA8, R8 };

// Creates and updates textures (font atlases, sprites) and hands out render targets' textures.
// The windowed renderer backs these with GPU textures; headless, a null one just keeps sizes.
class TextureStore {
  public:
    virtual ~TextureStore() = default;
    virtual TextureHandle CreateTexture(int width, int height, TextureFormat format,
                                        const std::uint8_t* pixels, bool smooth = true) = 0;
    virtual void UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                               const std::uint8_t* pixels) = 0;
    virtual void DestroyTexture(TextureHandle texture) = 0;
};

struct Vertex2D {
    Vec2 position;  // screen pixels, origin top-left, y down
    Vec2 uv;
    Color color;
};

struct ScissorRect {
    float x = 0, y = 0, width = 0, height = 0;  // screen pixels; width 0 = no clipping
};

struct DrawCommand2D {
    TextureHandle texture;
    // R8 textures are coverage (font glyphs): colour comes from the vertex, alpha from the texture.
    bool alphaTexture = false;
    ScissorRect clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Screen-space triangles for one frame, drawn after the 3D scene in command order.
struct DrawList2D {
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand2D> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

}  // namespace narik
