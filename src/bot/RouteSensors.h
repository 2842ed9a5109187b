#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/math/Vec.h"

namespace narik {

class GameObject;
class PhysicsWorld;

// The route driver's eyes: rays that report the first thing along them that counts (not the
// customer being picked up, not the townsperson being ridden round), and the ground's height under
// a point, kept by cell since the ground never moves. Blind without a physics world.
class RouteSensors {
  public:
    struct Hit {
        GameObject* object = nullptr;
        float distance = 0.f;
        bool standing = false;  // a car standing still: ridden past like a wall
        float speed = 0.f;      // m/s of what was hit, when it moves as a body
    };
    static constexpr float kNoGround = -1e6f;

    // The world the next looks go through (null: none this step).
    void Use(PhysicsWorld* physics) { physics_ = physics; }
    bool live() const { return physics_ != nullptr; }
    // The one being picked up, and the townsperson being ridden round: neither is in the way.
    void SetIgnored(const GameObject* object) { ignored_ = object; }
    void SetPassing(const GameObject* person) { passing_ = person; }
    // The car being overtaken, ridden past in the other lane: not in the way either.
    void SetOvertaking(const GameObject* car) { overtaking_ = car; }
    // A car that has gone nowhere for a while, though its body still stirs (rocking against
    // something, or pressing on the scooter): it counts as standing, to be ridden round or turned
    // away from rather than waited behind for ever.
    void SetStalled(const GameObject* car) { stalled_ = car; }
    // Riding a lane whose ground is at `riderGround`: townspeople up on the pavement beside it are
    // not in the way (off: every townsperson is).
    void SetPavementsAside(bool aside, float riderGround) {
        pavementsAside_ = aside;
        riderGround_ = riderGround;
    }
    bool Ignored(const GameObject* seen) const;

    // The first thing that counts along the ray within `length` on the `mask` layers.
    std::optional<Hit> First(Vec3 origin, Vec3 direction, float length, std::uint32_t mask) const;
    // Nothing that counts between the two points.
    bool Clear(Vec3 from, Vec3 to, std::uint32_t mask) const;
    // The height of the road or ground under `at` (looked for a little above and below), or kNoGround.
    float GroundHeight(Vec3 at) const;

  private:
    PhysicsWorld* physics_ = nullptr;
    const GameObject* ignored_ = nullptr;
    const GameObject* passing_ = nullptr;
    const GameObject* overtaking_ = nullptr;
    const GameObject* stalled_ = nullptr;
    bool pavementsAside_ = false;
    float riderGround_ = 0.f;
    mutable std::unordered_map<std::int64_t, float> groundHeights_;
};

}  // namespace narik
