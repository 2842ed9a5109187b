#include "bot/RouteSensors.h"

#include <cmath>

#include "core/GameLayers.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace narik {

namespace {

constexpr float kStandingSpeed = 0.5f;  // m/s: a car slower than this is parked or waiting
// The ground's height is looked up on a grid this fine, from this far above the rider's feet.
constexpr float kGroundCell = 0.5f;
// The ground probes remembered, at most: the rider probes only ahead of itself, and a cache of every
// cell it ever passed grew by megabytes an hour of riding (the city has millions of cells).
constexpr std::size_t kMaxGroundCells = 1 << 15;
constexpr float kGroundProbeAbove = 1.5f;
constexpr float kPavementAbove = 0.08f;  // metres a pavement's top stands above the road
const std::uint32_t kGroundMask = layers::Bit(layers::kJalanan) | layers::Bit(layers::kDefault);

bool Standing(const RaycastHit& hit) {
    const GameObject* seen = hit.gameObject();
    if (!seen || seen->layer != layers::kMobil) return false;
    const Rigidbody* body = hit.rigidbody();
    return !body || body->velocity().Length() < kStandingSpeed;
}

}  // namespace

bool RouteSensors::Ignored(const GameObject* seen) const {
    if (!seen) return false;
    if (passing_ && passing_ == seen) return true;
    if (overtaking_ && (overtaking_ == seen || seen->transform().IsChildOf(overtaking_->transform())))
        return true;
    if (pavementsAside_ && seen->layer == layers::kNPC) {
        const float ground = GroundHeight(seen->transform().position());
        if (ground > kNoGround && ground >= riderGround_ + kPavementAbove) return true;
    }
    return ignored_ && (seen == ignored_ || seen->transform().IsChildOf(ignored_->transform()));
}

std::optional<RouteSensors::Hit> RouteSensors::First(Vec3 origin, Vec3 direction, float length,
                                                     std::uint32_t mask) const {
    if (!physics_) return std::nullopt;
    for (const RaycastHit& hit :
         physics_->RaycastAll(origin, direction, length, mask, QueryTriggerInteraction::Ignore)) {
        GameObject* seen = hit.gameObject();
        if (Ignored(seen)) continue;
        const Rigidbody* body = hit.rigidbody();
        const bool stalled =
            stalled_ && seen && (seen == stalled_ || seen->transform().IsChildOf(stalled_->transform()));
        return Hit{seen, hit.distance, Standing(hit) || stalled, body ? body->velocity().Length() : 0.f};
    }
    return std::nullopt;
}

bool RouteSensors::Clear(Vec3 from, Vec3 to, std::uint32_t mask) const {
    const Vec3 d = to - from;
    const float length = d.Length();
    if (length < 1e-3f) return true;
    return !First(from, d / length, length, mask);
}

float RouteSensors::GroundHeight(Vec3 at) const {
    const auto cell = [](float v) { return static_cast<std::int64_t>(std::floor(v / kGroundCell)); };
    const std::int64_t key = (cell(at.x) << 32) ^ (cell(at.z) & 0xffffffff);
    if (auto found = groundHeights_.find(key); found != groundHeights_.end()) return found->second;
    if (!physics_) return kNoGround;
    RaycastHit hit;
    float height = kNoGround;
    if (physics_->Raycast({at.x, at.y + kGroundProbeAbove, at.z}, Vec3::Down(), hit, kGroundProbeAbove * 2.f,
                          kGroundMask, QueryTriggerInteraction::Ignore))
        height = hit.point.y;
    if (groundHeights_.size() >= kMaxGroundCells) groundHeights_.clear();
    groundHeights_.emplace(key, height);
    return height;
}

}  // namespace narik
