/*
 * Builds small 2D draw lists, runs JoinScreenCommands on them and checks which neighbouring
 * commands became one draw. Commands join when their index ranges follow on, their clips match and
 * one texture in one mode can serve them all. A plain piece fits in with a textured neighbour
 * because joining also rewrites its texture coordinates as a mark for the shader. The drawing
 * order is kept, so what comes later still lies on top.
 */
#include <gtest/gtest.h>

#include "platform/render/DrawList2D.h"
#include "platform/render/ScreenBatching.h"

namespace narik {
namespace {

// Id 0 marks a plain, untextured piece, which the coordinate check below relies on.
constexpr TextureHandle kPlain{0, 1, 1};
constexpr TextureHandle kFont{7, 512, 512};
constexpr TextureHandle kIcon{9, 64, 64};

struct Piece {
    TextureHandle texture;
    bool coverage = false;  // a font atlas's glyphs
    ScissorRect clip{};
};

// One quad per piece, appended one after another as the widget kit does.
DrawList2D ListOf(const std::vector<Piece>& pieces) {
    DrawList2D list;
    for (const Piece& p : pieces) {
        // Taken before the corners go in, so the six indices refer to this quad's own four
        // vertices.
        const auto base = static_cast<std::uint32_t>(list.vertices.size());
        for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}})
            list.vertices.push_back({corner * 10.f, corner, Color::White()});
        DrawCommand2D c;
        c.texture = p.texture;
        c.alphaTexture = p.coverage;
        c.clip = p.clip;
        c.firstIndex = static_cast<std::uint32_t>(list.indices.size());
        c.indexCount = 6;
        list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        list.commands.push_back(c);
    }
    return list;
}

TEST(ScreenBatching, neighbours_one_shader_can_draw_together_join_and_the_order_is_kept) {
    const ScissorRect phone{100, 50, 300, 600};
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        // Six indices a quad, so 18 stands for three quads in one draw.
        std::vector<std::uint32_t> joinedIndexCounts;
        std::vector<std::uint32_t> joinedTextures;
    };
    // In the case of an icon after text, the plain piece joins the icon, its direct neighbour: the
    // font keeps 6 indices and the icon takes 12.
    const Case cases[] = {
        {"a card, its label and its border: one draw with the font bound",
         {{kPlain}, {kFont, true}, {kPlain}},
         {18},
         {kFont.id}},
        {"plain colour takes the texture of the first textured neighbour",
         {{kPlain}, {kPlain}, {kIcon}},
         {18},
         {kIcon.id}},
        {"an icon after text needs its own texture",
         {{kFont, true}, {kIcon}, {kPlain}},
         {6, 12},
         {kFont.id, kIcon.id}},
        {"the same texture in the other mode is another draw",
         {{kIcon, true}, {kIcon, false}},
         {6, 6},
         {kIcon.id, kIcon.id}},
        {"a clip starts a new draw, and a matching clip joins it",
         {{kPlain}, {kPlain, false, phone}, {kFont, true, phone}, {kPlain}},
         {6, 12, 6},
         {kPlain.id, kFont.id, kPlain.id}},
    };
    for (const Case& c : cases) {
        DrawList2D list = ListOf(c.pieces);
        EXPECT_EQ(JoinScreenCommands(list), static_cast<int>(c.joinedIndexCounts.size())) << c.what;
        // Asserted, because the loop below indexes the expected lists by command.
        ASSERT_EQ(list.commands.size(), c.joinedIndexCounts.size()) << c.what;
        // Each draw must start where the last one ended, so no range is skipped, repeated or
        // moved.
        std::uint32_t next = 0;
        for (std::size_t i = 0; i < list.commands.size(); ++i) {
            EXPECT_EQ(list.commands[i].firstIndex, next) << c.what;
            EXPECT_EQ(list.commands[i].indexCount, c.joinedIndexCounts[i]) << c.what;
            EXPECT_EQ(list.commands[i].texture.id, c.joinedTextures[i]) << c.what;
            next += list.commands[i].indexCount;
        }
        // Plain pieces' corners now say "white" to the shader; textured ones keep their coordinates.
        for (std::size_t p = 0; p < c.pieces.size(); ++p)
            for (std::size_t k = 0; k < 4; ++k) {
                // ListOf adds four vertices per piece, so piece p owns vertices p * 4 to p * 4 +
                // 3.
                const Vec2 uv = list.vertices[p * 4 + k].uv;
                if (c.pieces[p].texture.id == 0)
                    EXPECT_LT(uv.x, -1.f) << c.what << " piece " << p;
                else
                    EXPECT_GE(uv.x, 0.f) << c.what << " piece " << p;
            }
    }
}

TEST(ScreenBatching, commands_apart_in_the_index_list_or_out_of_it_are_not_joined) {
    DrawList2D list = ListOf({{kFont, true}, {kFont, true}, {kFont, true}});
    // The first draw ends at index 6 but the second now starts at 12, and the third goes back to
    // 6, so none continues the one before it although texture, mode and clip all match.
    list.commands[1].firstIndex = 12;  // drawn out of order: the third quad's indices
    list.commands[2].firstIndex = 6;
    list.commands.push_back({kFont, true, {}, 40, 6});  // past the end of the indices
    // The pushed command would need indices 40 to 45 of a list of 18 and is left out, so four
    // commands come to three.
    EXPECT_EQ(JoinScreenCommands(list), 3);
    EXPECT_EQ(list.commands[0].firstIndex, 0u);
    EXPECT_EQ(list.commands[1].firstIndex, 12u);
    EXPECT_EQ(list.commands[2].firstIndex, 6u);
}

}  // namespace
}  // namespace narik
