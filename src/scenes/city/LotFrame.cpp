/*
 * Maps a lot's own u and v to world coordinates for whichever side of a block it faces.
 */
#include "scenes/city/LotFrame.h"

namespace narik::city {

LotFrame::LotFrame(Vec2 frontCentre, Side facing, float width, float depth)
    : front_(frontCentre), facing_(facing), width_(width), depth_(depth) {
    // Turns the outward direction a quarter clockwise: facing north gives east, facing south gives
    // west.
    Vec2 n = Outward(facing);
    right_ = {n.y, -n.x};
}

LotFrame LotFrame::OnBlockSide(const Block& block, Side side, float along, float width, float depth) {
    const Rect& r = block.inner;
    switch (side) {
        case Side::North:
            return LotFrame({along, r.maxZ}, side, width, depth);
        case Side::South:
            return LotFrame({along, r.minZ}, side, width, depth);
        case Side::East:
            return LotFrame({r.maxX, along}, side, width, depth);
        case Side::West:
            return LotFrame({r.minX, along}, side, width, depth);
    }
    return LotFrame({along, r.maxZ}, side, width, depth);
}

Vec3 LotFrame::Point3(float u, float v, float y) const {
    Vec2 p = Point(u, v);
    return {p.x, y, p.y};
}

// Rises with u for lots facing north or west and falls for south or east, so callers must sort a
// pair.
float LotFrame::AlongOf(float u) const {
    Vec2 p = Point(u, 0);
    return (facing_ == Side::North || facing_ == Side::South) ? p.x : p.y;
}

}  // namespace narik::city
