#pragma once

#include "platform/math/Vec.h"

namespace narik {

// Unit quaternion in the world's left-handed convention. Euler angles are in degrees and a rotation
// from Euler (x, y, z) applies roll about Z first, then pitch about X, then yaw about Y.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    // Rotation whose forward (+Z) looks along `forward` with its up as close to `up` as possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat FromToRotation(Vec3 from, Vec3 to);
    static Quat Slerp(Quat a, Quat b, float t);
    static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
    static float Angle(Quat a, Quat b);
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    // Each angle read back in 0..360.
    Vec3 EulerAngles() const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;

    Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const;
};

// Column-major 4×4 matrix, m[column][row], acting on column vectors.
struct Mat4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Mat4 Identity() { return {}; }
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    static Mat4 Translation(Vec3 t);
    // Left-handed perspective looking down +Z; depth maps to OpenGL's -1..1 clip range.
    static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    // Orthographic projection; `size` is half the visible height in world units.
    static Mat4 Orthographic(float size, float aspect, float nearZ, float farZ);
    static Mat4 Ortho2D(float left, float right, float bottom, float top);
    // World-to-view for a camera at `pos` with rotation `rot` (view space: X right, Y up, Z forward).
    static Mat4 View(Vec3 pos, Quat rot);

    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    Vec4 operator*(Vec4 v) const;
    Mat4 Inverse() const;
    const float* Data() const { return &m[0][0]; }
};

}  // namespace narik
