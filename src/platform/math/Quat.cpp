/*
 * Implements rotations and 4×4 transforms, taking and returning angles in degrees and working in
 * radians inside. Quaternions are built from an axis and angle, from directions or by blending,
 * and rotate vectors directly or through the matrices that TRS and View make from them. Points
 * pass through MultiplyPoint, which also does the perspective divide. In a product a * b, of
 * quaternions or matrices, b acts first, so the order of factors matters throughout.
 */
#include "platform/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace narik {

// Stores half the angle because rotating a vector applies the quaternion on both sides. 90 degrees
// about Up gives (0, 0.7071, 0, 0.7071), which turns Forward into Right. The axis need not have
// unit length, as it is normalised here.
Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 a = axis.Normalized();
    float half = degrees * math::kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // Applied to a vector: roll (Z) first, then pitch (X), then yaw (Y): q = qy * qx * qz.
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    // A quaternion this short has no usable direction, so Identity stands in for a division by
    // nearly zero.
    if (l < 1e-12f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

// The short form of q * v * inverse(q), which holds only for a unit quaternion. Nothing is
// normalised here, so one of another length would distort the vector.
Vec3 Quat::operator*(Vec3 v) const {
    // v' = v + 2w (q × v) + 2 q × (q × v)
    Vec3 q{x, y, z};
    Vec3 t = Vec3::Cross(q, v) * 2.f;
    return v + t * w + Vec3::Cross(q, t);
}

Vec3 Quat::EulerAngles() const {
    // Inverse of q = qy * qx * qz. Rotation matrix elements of the normalised quaternion:
    Quat q = Normalized();
    // For this rotation order the element equals -sin(pitch), which gives pitch without the other
    // two angles.
    float m12 = 2.f * (q.y * q.z - q.w * q.x);  // row 1, col 2
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    float sinPitch = std::clamp(-m12, -1.f, 1.f);
    float pitch, yaw, roll;
    // True within about 0.26 degrees of straight up or down. There yaw and roll turn about the
    // same line and only their combination can be recovered.
    if (std::fabs(sinPitch) > 0.99999f) {
        // Gimbal lock: fold roll into yaw.
        pitch = std::copysign(math::kPi / 2.f, sinPitch);
        // With pitch at 90 these two elements are -sin and cos of yaw minus roll, so Euler(90, 30,
        // 10) reads back as (90, 20, 0). At -90 they hold yaw plus roll.
        float m20 = 2.f * (q.x * q.z - q.w * q.y);
        float m00 = 1.f - 2.f * (q.y * q.y + q.z * q.z);
        yaw = std::atan2(-m20, m00);
        roll = 0.f;
    } else {
        pitch = std::asin(sinPitch);
        float m02 = 2.f * (q.x * q.z + q.w * q.y);
        float m22 = 1.f - 2.f * (q.x * q.x + q.y * q.y);
        float m10 = 2.f * (q.x * q.y + q.w * q.z);
        float m11 = 1.f - 2.f * (q.x * q.x + q.z * q.z);
        // Both arguments carry the factor cos(pitch), which is positive in this branch and cancels
        // inside atan2. The same holds for roll.
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    }
    // The raw angles can be negative: a pitch of -10 is returned as 350.
    return {math::Repeat360(pitch * math::kRad2Deg), math::Repeat360(yaw * math::kRad2Deg),
            math::Repeat360(roll * math::kRad2Deg)};
}

// Builds three perpendicular unit axes from the two directions, then converts that rotation matrix
// to a quaternion.
Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    // Normalized returns zero for a tiny vector, so a missing direction ends here as Identity.
    if (f.SqrLength() < 1e-12f) return Identity();
    Vec3 r = Vec3::Cross(up, f);
    if (r.SqrLength() < 1e-12f) r = Vec3::Cross(Vec3::Forward(), f);  // forward parallel to up
    // Reached when forward lies along Z as well, where Right is sure to be perpendicular to it.
    if (r.SqrLength() < 1e-12f) r = Vec3::Right();
    r = r.Normalized();
    // Up is derived again because the one passed in need not be perpendicular to forward. It has
    // unit length already, since f and r are perpendicular unit vectors.
    Vec3 u = Vec3::Cross(f, r);
    // Matrix columns r, u, f -> quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch solves for a component known to be large and divides by s, four times that
    // component, so the divisor stays well away from zero. Looking along Back with Up as up gives
    // a diagonal of -1, 1, -1 and a trace of -1; the m11 branch then has s = 4 and yields (0, 1,
    // 0, 0), a half turn about Y.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

// The cross product with 1 + dot as w points along the half-angle quaternion, so normalising is
// enough and no trigonometry is needed. Forward to Right gives (0, 1, 0, 1), a 90 degree yaw once
// normalised. A zero vector makes both products 0 and ends as Identity.
Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    float d = Vec3::Dot(a, b);
    if (d > 0.999999f) return Identity();
    // For opposite directions the cross product and 1 + d both vanish. Any axis perpendicular to a
    // will do for the half turn, and Up replaces Right when a lies along X.
    if (d < -0.999999f) {
        Vec3 axis = Vec3::Cross(Vec3::Right(), a);
        if (axis.SqrLength() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
        return AngleAxis(180.f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    return Quat{c.x, c.y, c.z, 1.f + d}.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = math::Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation, so flipping b makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations would divide by a sine close to zero below, so they are blended
    // linearly and brought back to unit length.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::Angle(Quat a, Quat b) {
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.f);
    // The dot product is the cosine of half the angle, hence the doubling. Differences under about
    // 0.16 degrees are reported as exactly 0.
    return d > 0.999999f ? 0.f : std::acos(d) * 2.f * math::kRad2Deg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    // Catches the 0 that Angle gives for nearly equal rotations, landing exactly on `to` and
    // avoiding a division by zero.
    if (angle < 1e-4f) return to;
    // Being 90 degrees apart with a limit of 30 gives t = 1/3. The cap at 1 prevents overshoot,
    // and Slerp clamps a negative step to 0.
    return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

// The first three columns are the scaled axes after rotation and the last is the position, so a
// point is scaled, then rotated, then moved.
Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
    Mat4 out;
    Vec3 cx = r * Vec3{s.x, 0, 0}, cy = r * Vec3{0, s.y, 0}, cz = r * Vec3{0, 0, s.z};
    out.m[0][0] = cx.x;
    out.m[0][1] = cx.y;
    out.m[0][2] = cx.z;
    out.m[0][3] = 0;
    out.m[1][0] = cy.x;
    out.m[1][1] = cy.y;
    out.m[1][2] = cy.z;
    out.m[1][3] = 0;
    out.m[2][0] = cz.x;
    out.m[2][1] = cz.y;
    out.m[2][2] = cz.z;
    out.m[2][3] = 0;
    out.m[3][0] = t.x;
    out.m[3][1] = t.y;
    out.m[3][2] = t.z;
    out.m[3][3] = 1;
    return out;
}

Mat4 Mat4::Translation(Vec3 t) { return TRS(t, Quat::Identity(), Vec3::One()); }

// Needs n and f to differ, with n above zero. With n = 1 and f = 3 the depth terms are 2 and -3: z
// = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
    Mat4 p;
    float ty = 1.f / std::tan(fovYDeg * math::kDeg2Rad * 0.5f);
    p.m[0][0] = ty / aspect;
    p.m[1][1] = ty;
    // View looks down +Z (left-handed): clip w = +z.
    p.m[2][2] = (f + n) / (f - n);
    p.m[2][3] = 1.f;
    p.m[3][2] = -2.f * f * n / (f - n);
    // Mat4 starts as the identity, so this 1 must be cleared or it would be added to the clip w.
    p.m[3][3] = 0.f;
    return p;
}

Mat4 Mat4::Orthographic(float size, float aspect, float n, float f) {
    Mat4 p;
    p.m[0][0] = 1.f / (size * aspect);
    p.m[1][1] = 1.f / size;
    // Depth is linear here and w stays 1: n = 1 and f = 3 give a scale of 1 and an offset of -2,
    // taking 1 to -1 and 3 to 1.
    p.m[2][2] = 2.f / (f - n);
    p.m[3][2] = -(f + n) / (f - n);
    return p;
}

// Maps the rectangle to -1..1 on both axes. With l = 0 and r = 800 the scale is 0.0025 and the
// offset -1, so x = 400 lands on 0. Passing b and t swapped turns y over.
Mat4 Mat4::Ortho2D(float l, float r, float b, float t) {
    Mat4 p;
    p.m[0][0] = 2.f / (r - l);
    p.m[1][1] = 2.f / (t - b);
    p.m[2][2] = -1.f;
    p.m[3][0] = -(r + l) / (r - l);
    p.m[3][1] = -(t + b) / (t - b);
    return p;
}

// The inverse of the camera's own transform: the world is first shifted so the camera sits at the
// origin, then turned back. `rot` must be a unit quaternion, because Quat::Inverse only negates x,
// y and z.
Mat4 Mat4::View(Vec3 pos, Quat rot) { return TRS(Vec3{}, rot.Inverse(), Vec3::One()) * Translation(-pos); }

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            // The first index is the column, so this is row `row` of the left matrix times column
            // `c` of the right one.
            for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
            r.m[c][row] = s;
        }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
            m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    Vec4 r = *this * Vec4{p, 1.f};
    // Only projections bring w away from 1. A point with w near zero has no finite image and is
    // returned undivided.
    if (std::fabs(r.w) > 1e-12f && r.w != 1.f) return {r.x / r.w, r.y / r.w, r.z / r.w};
    return r.xyz();
}

// With w = 0 the translation column drops out, as a direction needs.
Vec3 Mat4::MultiplyVector(Vec3 v) const { return (*this * Vec4{v, 0.f}).xyz(); }

Mat4 Mat4::Inverse() const {
    // Cofactor expansion on the flat column-major array.
    const float* a = Data();
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses the cofactors already computed for the expansion along a[0] to a[3].
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A matrix with almost no determinant yields r untouched, which is the identity. The limit is
    // absolute: a uniform scale of 1e-7 has determinant 1e-21 and falls under it.
    if (std::fabs(det) < 1e-20f) return r;
    float invDet = 1.f / det;
    float* out = &r.m[0][0];
    for (int i = 0; i < 16; ++i) out[i] = inv[i] * invDet;
    return r;
}

}  // namespace narik
