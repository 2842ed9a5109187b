#pragma once

#include "scenes/city/CityLayout.h"

namespace narik::city {

// A frontage seen from the street: u runs along the front (to the right of someone facing the
// street from the lot), v runs from the front edge back into the lot. Lets every lot be laid out once
// whichever street it faces.
class LotFrame {
  public:
    LotFrame(Vec2 frontCentre, Side facing, float width, float depth);
    // A frontage on one side of a block's lot area, centred at `along` (x for north and south sides,
    // z for east and west ones).
    static LotFrame OnBlockSide(const Block& block, Side side, float along, float width, float depth);

    Vec2 Point(float u, float v) const { return front_ + right_ * u - Outward(facing_) * v; }
    Vec3 Point3(float u, float v, float y) const;
    Rect Area(float u0, float u1, float v0, float v1) const {
        return Rect::Spanning(Point(u0, v0), Point(u1, v1));
    }
    Rect Whole() const { return Area(-width_ / 2, width_ / 2, 0, depth_); }
    // World coordinate along the front (x or z) of a u.
    float AlongOf(float u) const;
    // u of a world point.
    float UOf(Vec2 p) const { return Vec2::Dot(p - front_, right_); }

    Side facing() const { return facing_; }
    float yaw() const { return YawOf(facing_); }
    float width() const { return width_; }
    float depth() const { return depth_; }

  private:
    Vec2 front_;
    Vec2 right_;
    Side facing_;
    float width_, depth_;
};

// A lowered kerb through the pavement on one side of a block, between two along coordinates.
struct Driveway {
    int blockId = -1;
    Side side = Side::North;
    float from = 0, to = 0;
};

}  // namespace narik::city
