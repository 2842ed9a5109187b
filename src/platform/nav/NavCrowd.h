#pragma once

// Inside the navigation service only: the DetourCrowd behind the walking agents, in our own types.

#include <array>
#include <memory>

#include "platform/math/Vec.h"

class dtCrowd;
class dtNavMeshQuery;

namespace narik {

class NavMeshData;

struct NavCrowdAgentParams {
    float radius = 0.5f;
    float height = 2.f;
    float maxSpeed = 3.5f;
    float maxAcceleration = 8.f;
    int areaMask = -1;
};

// What an agent of the crowd is doing after the last update.
struct NavCrowdAgentState {
    Vec3 position{};
    Vec3 velocity{};
    bool pending = false;    // its path is still being searched
    bool following = false;  // it has a corridor to follow
    bool failed = false;     // the last request found no way
    float remaining = 0.f;   // along the corridor, plus the gap to the target when the corridor stops short
};

class NavCrowd {
  public:
    static constexpr int kMaxAgents = 512;

    // Null (logged) when the crowd cannot be set up on this mesh.
    static std::unique_ptr<NavCrowd> Create(const NavMeshData& data);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // The agent's id, or -1 when its position is not near the mesh or the crowd is full.
    int Add(Vec3 position, const NavCrowdAgentParams& params);
    void Remove(int id);
    // An agent that walks nowhere of itself and is moved from outside every step (see PlaceObstacle);
    // the others steer round it and push off it as off any agent. -1 as for Add.
    int AddObstacle(Vec3 position, float radius, float height);
    // Puts such an agent at `position` (moving at `velocity`, which the others' avoidance reads).
    // False when `position` is not near the mesh.
    bool PlaceObstacle(int id, Vec3 position, Vec3 velocity);
    void SetParams(int id, const NavCrowdAgentParams& params);
    // Walks the agent to `target`, which must be on (or right by) the mesh. False when it is not.
    bool RequestMove(int id, Vec3 target);
    // Brakes to a stand while keeping the corridor, so the remaining distance stays known.
    void Hold(int id);
    void Reset(int id);
    // Puts the agent exactly on the end of its corridor once it is close enough to stand there.
    void SnapToCorridorEnd(int id);
    NavCrowdAgentState State(int id, Vec3 target) const;
    void Update(float deltaTime);

    NavCrowd() = default;  // use Create

  private:
    int FilterFor(int areaMask);

    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_{nullptr, nullptr};
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_{nullptr, nullptr};
    std::array<int, 16> filterMasks_{};
    int filterCount_ = 0;
};

}  // namespace narik
