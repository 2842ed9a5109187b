/*
 * Checks that drawing a 2D list in layers with a depth test gives the same picture as painting it
 * in order, while shading fewer pixels. ListOf turns rectangles into a joined draw list,
 * ScreenLayers splits that into solid and blended runs, and two small software painters play the
 * GPU: PaintInOrder gives the reference, PaintInLayers the layered result and its count of shaded
 * pixels. Both use the same pixel centres, clip test and edge test, so a difference comes from the
 * layering. CoveredPixels gives the count to measure the shading against.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/render/ScreenBatching.h"
#include "platform/render/ScreenLayers.h"

namespace narik {
namespace {

// Small enough to test every pixel against every triangle. Images are stored row by row, with
// pixel x, y at y * kWidth + x.
constexpr int kWidth = 48, kHeight = 32;
constexpr TextureHandle kFont{7, 512, 512};
const Color kScene{0.2f, 0.5f, 0.3f, 1.f};

struct Rect {
    float x0, y0, x1, y1;
    Color color;
    // ListOf treats a texture with an id other than 0 as glyph coverage. A clip left at its
    // default means none.
    TextureHandle texture{};
    ScissorRect clip{};
};

// Each rectangle a quad of its own, appended in order as the widget kit does.
DrawList2D ListOf(const std::vector<Rect>& rects) {
    DrawList2D list;
    for (const Rect& r : rects) {
        const auto base = static_cast<std::uint32_t>(list.vertices.size());
        // All four corners carry the same colour, so the painters may take it from a triangle's
        // first vertex.
        for (Vec2 p : {Vec2{r.x0, r.y0}, Vec2{r.x1, r.y0}, Vec2{r.x1, r.y1}, Vec2{r.x0, r.y1}})
            list.vertices.push_back({p, {0.5f, 0.5f}, r.color});
        DrawCommand2D c;
        c.texture = r.texture;
        c.alphaTexture = r.texture.id != 0;
        c.clip = r.clip;
        c.firstIndex = static_cast<std::uint32_t>(list.indices.size());
        c.indexCount = 6;
        list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        list.commands.push_back(c);
    }
    // The layers are given lists that are already joined, so list.commands in the tests counts
    // joined draws.
    JoinScreenCommands(list);
    return list;
}

// Each side value is twice the signed area of p with one edge, and p is inside when all three
// share a sign, whichever the winding. Zero counts as inside, so a centre on a quad's diagonal
// belongs to both its triangles: in a 44 by 28 quad, the one 5.5 across and 3.5 down from the
// first corner.
bool Inside(Vec2 p, const Vec2& a, const Vec2& b, const Vec2& c) {
    auto side = [&](Vec2 u, Vec2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
    const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
    return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
}

bool InClip(Vec2 p, const ScissorRect& clip) {
    // A clip without area means no clipping. Otherwise the right and bottom edges lie outside: x
    // 10 with width 20 lets pixels 10 to 29 through.
    if (clip.width <= 0.f || clip.height <= 0.f) return true;
    return p.x >= clip.x && p.x < clip.x + clip.width && p.y >= clip.y && p.y < clip.y + clip.height;
}

// Every texel of the test's textures is full coverage, so a triangle leaves its vertex colour.
Color Over(Color src, Color dst) {
    // A shadow of alpha 0.28 over white leaves 1 * 0.72 = 0.72. The result's alpha is 1, as the
    // screen stays opaque.
    const float a = src.a;
    return {src.r * a + dst.r * (1 - a), src.g * a + dst.g * (1 - a), src.b * a + dst.b * (1 - a), 1.f};
}

// The tests' rectangles have whole-number edges, so a centre such as 3.5 does not fall on an outer
// edge, and the inclusive test in Inside agrees with the strict one in CoveredPixels.
Vec2 Centre(int x, int y) { return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}; }

// The screen as the list's order paints it, every triangle blended over the one before.
std::vector<Color> PaintInOrder(const DrawList2D& list) {
    std::vector<Color> image(kWidth * kHeight, kScene);
    for (const DrawCommand2D& c : list.commands)
        for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; i += 3) {
            const Vertex2D &a = list.vertices[list.indices[i]], &b = list.vertices[list.indices[i + 1]],
                           &d = list.vertices[list.indices[i + 2]];
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    if (InClip(Centre(x, y), c.clip) &&
                        Inside(Centre(x, y), a.position, b.position, d.position))
                        image[y * kWidth + x] = Over(a.color, image[y * kWidth + x]);
        }
    return image;
}

// The screen as the layers draw it with a depth test; counts the pixels shaded on the way.
std::vector<Color> PaintInLayers(const ScreenLayers& layers, int& shaded) {
    std::vector<Color> image(kWidth * kHeight, kScene);
    // Depth starts at 1, the far end; a smaller value is nearer and wins.
    std::vector<float> depth(kWidth * kHeight, 1.f);
    shaded = 0;
    // Solid runs write colour and depth. Blended runs are tested against depth but leave it alone,
    // so one blended piece does not hide another.
    auto draw = [&](const LayeredRun& run, bool solid) {
        for (std::uint32_t i = run.firstVertex; i < run.firstVertex + run.vertexCount; i += 3) {
            // The layers hold three vertices per triangle without an index list, and the first
            // one's depth and colour stand for the whole triangle.
            const LayeredVertex* v = &layers.vertices()[i];
            const Vec2 a{v[0].x, v[0].y}, b{v[1].x, v[1].y}, c{v[2].x, v[2].y};
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const int at = y * kWidth + x;
                    // Equal depth is rejected too, so a solid triangle does not shade a pixel
                    // again that another at the same depth has taken.
                    if (!InClip(Centre(x, y), run.clip) || !Inside(Centre(x, y), a, b, c) ||
                        v[0].depth >= depth[at])
                        continue;
                    ++shaded;
                    image[at] = solid ? v[0].color : Over(v[0].color, image[at]);
                    if (solid) depth[at] = v[0].depth;
                }
        }
    };
    // Solid runs go first so that their depths are in place to hide what lies beneath. Blended
    // runs follow in their given order, as blending in another order gives another colour.
    for (const LayeredRun& run : layers.solid()) draw(run, true);
    for (const LayeredRun& run : layers.blended()) draw(run, false);
    return image;
}

int CoveredPixels(const std::vector<Rect>& rects) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (const Rect& r : rects) {
                const Vec2 p = Centre(x, y);
                if (p.x > r.x0 && p.x < r.x1 && p.y > r.y0 && p.y < r.y1 && InClip(p, r.clip)) {
                    ++n;
                    // Leaves only the loop over rectangles, so a pixel under several of them
                    // counts once.
                    break;
                }
            }
    return n;
}

TEST(ScreenLayers, every_pixel_ends_as_drawing_the_list_in_order_leaves_it) {
    const Color card{0.95f, 0.95f, 0.93f, 1.f}, shadow{0.f, 0.f, 0.f, 0.28f}, ink{0.1f, 0.2f, 0.3f, 1.f};
    // Over teal, nearlySolid gives a red of 0.9 * 0.999 + 0.1 * 0.001 = 0.8992 instead of 0.9.
    // That gap is well above the 0.00001 allowed below, so treating this colour as solid would
    // fail the test.
    const Color glass{1.f, 1.f, 1.f, 0.5f}, nearlySolid{0.9f, 0.1f, 0.1f, 0.999f},
        teal{0.1f, 0.6f, 0.5f, 1.f};
    const ScissorRect phone{10, 4, 20, 20};
    struct Case {
        const char* what;
        std::vector<Rect> rects;
    };
    const Case cases[] = {
        {"a card over its shadow, text on the card",
         {{4, 4, 30, 24, shadow}, {3, 2, 29, 22, card}, {6, 6, 20, 10, ink, kFont}}},
        {"glass over a solid card over a solid card",
         {{0, 0, 40, 30, teal}, {5, 5, 35, 25, card}, {10, 10, 44, 20, glass}}},
        {"text under a solid card is hidden, text over it shows",
         {{2, 2, 20, 20, ink, kFont}, {0, 0, 24, 24, card}, {8, 8, 30, 12, ink, kFont}}},
        {"a nearly solid colour still lets the one below through",
         {{0, 0, 40, 30, teal}, {4, 4, 36, 26, nearlySolid}, {8, 8, 44, 20, glass}}},
        {"a solid card clipped to a phone hides nothing outside the clip",
         {{0, 0, 48, 32, glass}, {0, 0, 48, 32, card, {}, phone}, {12, 6, 46, 30, shadow, {}, phone}}},
        {"nothing but blending", {{0, 0, 30, 20, glass}, {10, 5, 48, 32, shadow}}},
        {"solid cards in and out of a clip, stacked in turn",
         {{0, 0, 40, 30, teal},
          {4, 4, 36, 26, card, {}, phone},
          {8, 8, 44, 20, ink},
          {6, 2, 30, 28, teal, {}, phone},
          {2, 10, 46, 14, card}}},
    };
    for (const Case& c : cases) {
        const DrawList2D list = ListOf(c.rects);
        ScreenLayers layers;
        layers.Build(list);
        int shaded = 0;
        const std::vector<Color> expected = PaintInOrder(list), got = PaintInLayers(layers, shaded);
        // Counts pixels whose three channel differences add up to more than the tolerance; the
        // comparison applies to the whole sum and adds 0 or 1.
        int wrong = 0;
        for (std::size_t i = 0; i < expected.size(); ++i)
            wrong += std::fabs(expected[i].r - got[i].r) + std::fabs(expected[i].g - got[i].g) +
                         std::fabs(expected[i].b - got[i].b) >
                     1e-5f;
        EXPECT_EQ(wrong, 0) << c.what;
        // Two triangles a rectangle: Build keeps hidden ones as well and leaves the hiding to the
        // depth test.
        EXPECT_EQ(layers.triangleCount(), c.rects.size() * 2) << c.what;
    }
}

TEST(ScreenLayers, stacked_solid_cards_shade_each_pixel_once_in_one_draw) {
    const std::vector<Rect> rects = {{0, 0, 48, 32, {0.1f, 0.1f, 0.1f, 1.f}},
                                     {2, 2, 46, 30, {0.1f, 0.6f, 0.5f, 1.f}},
                                     {4, 4, 44, 28, {0.95f, 0.95f, 0.95f, 1.f}},
                                     {6, 6, 42, 26, {1.f, 1.f, 1.f, 1.f}}};
    ScreenLayers layers;
    layers.Build(ListOf(rects));
    int shaded = 0;
    PaintInLayers(layers, shaded);
    // The first card fills all 48 * 32 = 1536 pixels. In list order the four would shade 1536 +
    // 1232 + 960 + 720 = 4448, so reaching 1536 needs the solid cards drawn nearest first.
    EXPECT_EQ(shaded, CoveredPixels(rects));
    EXPECT_EQ(layers.solid().size(), 1u);
    EXPECT_TRUE(layers.blended().empty());
    EXPECT_EQ(layers.drawCount(), 1);
}

TEST(ScreenLayers, hidden_blended_pixels_are_not_shaded_and_draws_stay_few) {
    // A phone: its shadow, its body, the screen and six cards each with a shadow and a label.
    std::vector<Rect> rects = {{9, 1, 41, 31, {0, 0, 0, 0.28f}},
                               {8, 0, 40, 30, {0.1f, 0.1f, 0.1f, 1.f}},
                               {10, 2, 38, 28, {0.93f, 0.95f, 0.95f, 1.f}}};
    for (int i = 0; i < 6; ++i) {
        // Cards are 3 high and 4 apart, so each card's shadow ends where the next card begins.
        const float y = 3.f + 4.f * static_cast<float>(i);
        rects.push_back({12, y + 1, 37, y + 4, {0, 0, 0, 0.28f}});
        rects.push_back({11, y, 36, y + 3, {1, 1, 1, 1}});
        rects.push_back({13, y + 1, 30, y + 2, {0.1f, 0.2f, 0.3f, 1.f}, kFont});
    }
    const DrawList2D list = ListOf(rects);
    ScreenLayers layers;
    layers.Build(list);
    int shaded = 0;
    PaintInLayers(layers, shaded);
    int paintedInOrder = 0;
    for (const Rect& r : rects) paintedInOrder += CoveredPixels({r});
    // Here 1021 pixels are covered and painting in order shades 3650, so the limit is 1021 + 912 =
    // 1933.
    EXPECT_LT(shaded, CoveredPixels(rects) + paintedInOrder / 4) << "painted in order: " << paintedInOrder;
    // The solid ones in one draw; the blended keep the joined commands' draws.
    EXPECT_EQ(layers.solid().size(), 1u);
    // No piece is clipped and the font is the only texture, so all 21 rectangles join into one
    // command and the total is 2 draws.
    EXPECT_EQ(layers.drawCount(), 1 + static_cast<int>(list.commands.size()));
}

TEST(ScreenLayers, solid_cards_take_one_draw_for_each_clip_however_their_clips_alternate) {
    const ScissorRect phone{10, 4, 20, 20}, list{12, 8, 16, 12};
    std::vector<Rect> rects;
    // Twelve rectangles whose clip changes at every step, so joining neighbours alone could not
    // merge any of them.
    for (int i = 0; i < 4; ++i)
        for (const ScissorRect& clip : {ScissorRect{}, phone, list})
            rects.push_back({static_cast<float>(i),
                             0,
                             40,
                             30,
                             {0.2f * static_cast<float>(i), 0.5f, 0.5f, 1.f},
                             {},
                             clip});
    ScreenLayers layers;
    layers.Build(ListOf(rects));
    // Solid cards can be grouped by clip because depth, not drawing order, decides which one
    // shows.
    EXPECT_EQ(layers.solid().size(), 3u);
    EXPECT_TRUE(layers.blended().empty());
}

}  // namespace
}  // namespace narik
