/*
 * Answers whether two placed shapes touch or overlap, with no contact points and no state kept
 * between calls. ShapesOverlap chooses the test by shape type. Two round shapes compare the
 * distance between their core segments with the sum of their radii, a round shape against a box
 * moves its segment into the box's frame, and two boxes go through separating axes. ShapesOverlap
 * casts without checking, taking whatever is not round for a box, so both shapes must first pass
 * CanTellOverlap.
 */
#include "platform/physics/ShapeOverlap.h"

#include <algorithm>
#include <cmath>

namespace narik::detail {

namespace {

// Bounds squared lengths in SegmentSegmentDistance2, where a segment shorter than about 1e-6
// counts as a point, but a plain coordinate difference in SegmentCrossesBox.
constexpr btScalar kTiny = 1e-12f;
// Added to the rotation terms of the box test, so edges that are nearly parallel cannot make up a
// separating axis out of rounding noise.
constexpr btScalar kParallelSlack = 1e-6f;

// A sphere or a capsule: the segment at its core and the radius around it.
struct Round {
    // A sphere has a == b, which the segment code handles as a segment of no length.
    btVector3 a, b;
    btScalar radius;
};

struct Box {
    btVector3 centre;
    btVector3 axis[3];
    btVector3 half;
};

Round RoundOf(const btCollisionShape& shape, const btTransform& pose) {
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const btVector3& c = pose.getOrigin();
        return {c, c, static_cast<const btSphereShape&>(shape).getRadius()};
    }
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    btVector3 along = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    return {pose.getOrigin() - along, pose.getOrigin() + along, capsule.getRadius()};
}

Box BoxOf(const btTransform& pose, const btVector3& half) {
    const btMatrix3x3& m = pose.getBasis();
    return {pose.getOrigin(), {m.getColumn(0), m.getColumn(1), m.getColumn(2)}, half};
}

// Squared distance between p1-q1 and p2-q2, found from the clamped parameters s and t of the
// closest points. With (0,0,0)-(2,0,0) and (3,1,0)-(3,3,0), s is 1.5 clamped to 1, t comes out as
// -0.5 and is set to 0, and the points (2,0,0) and (3,1,0) give 2.
btScalar SegmentSegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                                 const btVector3& q2) {
    btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    btScalar s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) return r.length2();
    if (a <= kTiny) {
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        btScalar c = d1.dot(r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            btScalar b = d1.dot(d2);
            btScalar denom = a * e - b * b;
            // For parallel segments denom vanishes and no single s is best, so 0 serves as the
            // start and the clamping of t below corrects s where needed.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            // The s above was the best for an unclamped t; once t is pinned to an end, s has to be
            // found again for that end point.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

// Takes p in the box's frame; axes on which p lies within the box add nothing, so a point inside
// gives 0. For half (1,1,1) and p (3,0,2) the result is 4 + 1 = 5.
btScalar PointBoxDistance2(const btVector3& p, const btVector3& half) {
    btScalar d = 0;
    for (int i = 0; i < 3; ++i) {
        btScalar excess = std::fabs(p[i]) - half[i];
        if (excess > 0) d += excess * excess;
    }
    return d;
}

// The segment a-b crosses the box [-half, half] (boundary included).
bool SegmentCrossesBox(const btVector3& a, const btVector3& b, const btVector3& half) {
    // Starting from 0 and 1 limits the test to the segment; each axis then narrows the stretch
    // that lies inside its slab.
    btScalar enter = 0, leave = 1;
    btVector3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        // No division for a segment running along the slab: it is either within it for its whole
        // length or misses the box.
        if (std::fabs(d[i]) <= kTiny) {
            if (std::fabs(a[i]) > half[i]) return false;
            continue;
        }
        btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// Whether the segment a-b (in the box's frame) comes within `reach` of the box [-half, half]. Away
// from the box the closest pair has an end of the segment or an edge of the box in it.
bool SegmentNearBox(const btVector3& a, const btVector3& b, const btVector3& half, btScalar reach) {
    btScalar reach2 = reach * reach;
    if (PointBoxDistance2(a, half) <= reach2 || PointBoxDistance2(b, half) <= reach2) return true;
    for (int i = 0; i < 3; ++i)
        if (std::min(a[i], b[i]) > half[i] + reach || std::max(a[i], b[i]) < -half[i] - reach) return false;
    // The edge loop cannot replace this test: a segment from (-5,0,0) to (5,0,0) pierces a box of
    // half size 1, yet stays at least 1 away from its edges.
    if (SegmentCrossesBox(a, b, half)) return true;
    for (int axis = 0; axis < 3; ++axis) {
        int j = (axis + 1) % 3, k = (axis + 2) % 3;
        // The two bits of corner choose the signs of the other two coordinates, giving the four
        // edges parallel to this axis.
        for (int corner = 0; corner < 4; ++corner) {
            btVector3 p, q;
            p[j] = q[j] = corner & 1 ? half[j] : -half[j];
            p[k] = q[k] = corner & 2 ? half[k] : -half[k];
            p[axis] = -half[axis];
            q[axis] = half[axis];
            if (SegmentSegmentDistance2(a, b, p, q) <= reach2) return true;
        }
    }
    return false;
}

bool RoundsOverlap(const Round& x, const Round& y) {
    btScalar reach = x.radius + y.radius;
    return SegmentSegmentDistance2(x.a, x.b, y.a, y.b) <= reach * reach;
}

bool RoundMeetsBox(const Round& r, const btBoxShape& shape, const btTransform& pose) {
    // Distances survive the move into the box's frame because the pose is a rotation and a
    // translation; inverse() relies on that by transposing the basis.
    btTransform toBox = pose.inverse();
    return SegmentNearBox(toBox(r.a), toBox(r.b), shape.getHalfExtentsWithoutMargin(),
                          r.radius + shape.getMargin());
}

// Separating axes of two boxes: their 3 + 3 face normals and the 9 crossings of their edges.
bool BoxesOverlap(const Box& p, const Box& q) {
    btScalar r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = p.axis[i].dot(q.axis[j]);
            absR[i][j] = std::fabs(r[i][j]) + kParallelSlack;
        }
    btVector3 d = q.centre - p.centre;
    btScalar t[3] = {d.dot(p.axis[0]), d.dot(p.axis[1]), d.dot(p.axis[2])};
    const btVector3& a = p.half;
    const btVector3& b = q.half;
    for (int i = 0; i < 3; ++i) {
        // Half the width of q seen along p's axis i. A unit half-size box turned 45 degrees about
        // z reaches about 1.414 along x, so against an equal unturned box the gap opens once the
        // centres are more than about 2.414 apart there.
        btScalar rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
        if (std::fabs(t[i]) > a[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        btScalar ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + b[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The crossed axes are not normalised; both sides of the comparison carry the same
            // length factor, so it cancels.
            btScalar ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            btScalar rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

bool IsRound(const btCollisionShape& s) {
    return s.getShapeType() == SPHERE_SHAPE_PROXYTYPE || s.getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
}

}  // namespace

bool CanTellOverlap(const btCollisionShape& shape) {
    return shape.getShapeType() == BOX_SHAPE_PROXYTYPE || IsRound(shape);
}

bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB) {
    if (IsRound(a) && IsRound(b)) return RoundsOverlap(RoundOf(a, poseA), RoundOf(b, poseB));
    if (IsRound(a)) return RoundMeetsBox(RoundOf(a, poseA), static_cast<const btBoxShape&>(b), poseB);
    if (IsRound(b)) return RoundMeetsBox(RoundOf(b, poseB), static_cast<const btBoxShape&>(a), poseA);
    const auto& boxA = static_cast<const btBoxShape&>(a);
    const auto& boxB = static_cast<const btBoxShape&>(b);
    return BoxesOverlap(BoxOf(poseA, boxA.getHalfExtentsWithMargin()),
                        BoxOf(poseB, boxB.getHalfExtentsWithMargin()));
}

}  // namespace narik::detail
