/*
 * Holds the vector and angle helpers too long to sit inline in the header. The angle functions
 * build on each other: LerpAngle uses DeltaAngle, which uses Repeat360 to bring a difference into
 * one turn.
 */
#include "platform/math/Vec.h"

#include <algorithm>

namespace narik {

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 delta = target - current;
    float dist = delta.Length();
    if (dist <= maxDelta || dist < 1e-9f) return target;
    return current + delta / dist * maxDelta;
}

Vec3 Vec3::ProjectOnPlane(Vec3 v, Vec3 normal) {
    // Dividing by the squared length lets the normal have any length; a zero normal leaves v as it
    // is.
    float sq = normal.SqrLength();
    if (sq < 1e-12f) return v;
    return v - normal * (Dot(v, normal) / sq);
}

float Vec3::Angle(Vec3 from, Vec3 to) {
    float denom = std::sqrt(from.SqrLength() * to.SqrLength());
    if (denom < 1e-15f) return 0.f;
    float c = std::clamp(Dot(from, to) / denom, -1.f, 1.f);
    return std::acos(c) * math::kRad2Deg;
}

float Vec3::SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    float angle = Angle(from, to);
    // Zero counts as positive, so exactly opposite directions give 180, not -180.
    float sign = Dot(axis, Cross(from, to)) < 0 ? -1.f : 1.f;
    return angle * sign;
}

namespace math {

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.f);
    if (r < 0) r += 360.f;
    // Adding 360 to a tiny negative remainder can round to 360 itself, which must become 0.
    if (r >= 360.f) r -= 360.f;
    return r;
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 this gives 20; from 10 to 350 it gives 340, which becomes -20.
    float d = Repeat360(target - current);
    if (d > 180.f) d -= 360.f;
    return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Critically damped spring, the usual closed-form approximation.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x without calling exp.
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Passing the target from either side stops exactly on it with zero velocity, so the value
    // does not swing back.
    if ((target - current > 0.f) == (output > target)) {
        output = target;
        velocity = (output - target) / std::max(deltaTime, 1e-6f);
    }
    return output;
}

}  // namespace math
}  // namespace narik
