/*
 * Supplies the small value types and scalar helpers that the input and rotation code computes
 * with. The types are passed by value and their operators work per component, so results are new
 * values except in the compound assignments. World directions are X right, Y up and Z forward, and
 * public angles are in degrees, converted with the constants in math where trigonometry needs
 * radians. Interpolation on the types does not limit t, while math::Lerp and LerpAngle do.
 */
#pragma once

#include <cmath>

namespace narik {

// Plain maths types used at every boundary of the engine; third-party vector types never leak out.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float l = Length();
        // A vector this short becomes zero instead of being divided by almost nothing, so callers
        // can test the result for zero. Vec3 follows the same rule.
        return l > 1e-6f ? *this / l : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

// Also used for plain triples, such as scales and Euler angles in degrees.
struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vec3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    // There is no range check: every index other than 0 and 1 reaches z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float l = Length();
        // Quat::LookRotation relies on this zero result to recognise a missing direction.
        return l > 1e-6f ? *this / l : Vec3{};
    }

    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Left-handed cross product in the same component form as the right-handed one:
    // Cross(right, up) = forward for X right, Y up, Z forward.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    // t is not clamped, so 1.5 goes half the distance beyond b.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
    static Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);
    // Unsigned angle in degrees between two directions.
    static float Angle(Vec3 from, Vec3 to);
    // Angle in degrees from `from` to `to`, signed by the side of `axis` (positive clockwise seen
    // from above for axis = up, as a yaw to the right).
    static float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
};

// Lets the scalar stand on the left as well.
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// Homogeneous form for Mat4: w = 1 makes a point that translation moves, and w = 0 a direction
// that it leaves alone.
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vec4(Vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr Vec3 xyz() const { return {x, y, z}; }
    constexpr bool operator==(const Vec4&) const = default;
};

// Starts as opaque white. Components are not clamped, so sums and products may leave 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Scales alpha too, so dimming a colour this way also makes it more transparent.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // There is no subtraction operator, so a is added scaled by -1; alpha is blended along with
    // the rest. t is not clamped.
    static constexpr Color Lerp(Color a, Color b, float t) { return a + (b + a * -1.f) * t; }
    // From 0xRRGGBB.
    static constexpr Color Hex(unsigned rgb, float a = 1) {
        // 0xFF8000 splits into 255, 128 and 0 and gives (1, 0.502, 0). Bits above the lowest 24
        // are ignored, so alpha comes only from the parameter.
        return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, a};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;

// Expects lo not to exceed hi. NaN fails both comparisons and is returned unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
// Stays between the ends: Lerp(0, 10, 1.5) is 10, where LerpUnclamped gives 15.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends would divide by zero, so they give 0. The ends may run downward: InverseLerp(10, 0,
// 2.5) is 0.75.
constexpr float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
// Lands exactly on the target once it is within maxDelta: from 0.9 toward 1 by 0.25 gives 1. A
// negative maxDelta moves away from a target that is further off.
float MoveTowards(float current, float target, float maxDelta);
// Shortest signed difference from one angle in degrees to another, in -180..180.
float DeltaAngle(float current, float target);
// Goes the short way round and does not wrap the result: LerpAngle(350, 10, 0.5) is 360.
float LerpAngle(float a, float b, float t);
// Wraps an angle in degrees into 0..360.
float Repeat360(float degrees);
// `velocity` is the spring's memory: the caller keeps it between calls, one variable per smoothed
// value, and it is both read and rewritten. A larger smoothTime gives a slower approach; values
// under 0.0001 are raised to that.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
}  // namespace math

}  // namespace narik
