/*
 * Drives walking agents and outside-moved obstacles through one Detour crowd, with a query object
 * of its own on the same mesh for finding polygons. Calls that place or send an agent first snap
 * the point to the nearest polygon its area filter accepts, and give up when there is none. Area
 * masks become numbered filter slots shared by all agents with an equal mask. Move requests are
 * only recorded until Update runs; State then reads the result. Both Detour objects point into the
 * mesh data, which must outlive them.
 */
#include "platform/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavMeshDataImpl.h"

namespace narik {
namespace {

// Detour sizes its neighbour grid from this when the crowd is set up, so AddObstacle clamps larger
// radii to it.
constexpr float kMaxAgentRadius = 2.f;
constexpr float kPlacementExtents[3] = {2.f, 2.f, 2.f};
constexpr int kCornerLookahead = 32;
// Obstacles are moved from outside; their own steering must never hold them back.
constexpr float kObstacleMaxSpeed = 60.f;
// High enough that velocity changes take one step: 16 ms allows a change of 160, more than a full
// reversal from 60 to -60.
constexpr float kObstacleMaxAcceleration = 1e4f;

// Relies on x, y and z lying in memory as three consecutive floats.
const float* Raw(const Vec3& v) { return &v.x; }
Vec3 FromRaw(const float* p) { return {p[0], p[1], p[2]}; }

// Polygon flags are 16 bits wide, so kAllAreas (-1) becomes 0xffff.
unsigned short IncludeFlags(int areaMask) { return static_cast<unsigned short>(areaMask & 0xffff); }

dtCrowdAgentParams ToDetour(const NavCrowdAgentParams& p, int filterType) {
    dtCrowdAgentParams params{};
    // The floor also keeps the ranges derived from the radius above zero. A radius of 0.5 gives a
    // collision range of 6 and a path optimisation range of 15.
    params.radius = std::max(0.05f, p.radius);
    params.height = std::max(0.1f, p.height);
    params.maxAcceleration = std::max(0.f, p.maxAcceleration);
    params.maxSpeed = std::max(0.f, p.maxSpeed);
    params.collisionQueryRange = params.radius * 12.f;
    params.pathOptimizationRange = params.radius * 30.f;
    params.separationWeight = 2.f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = static_cast<unsigned char>(filterType);
    return params;
}

}  // namespace

std::unique_ptr<NavCrowd> NavCrowd::Create(const NavMeshData& data) {
    dtNavMesh* mesh = data.impl().mesh.get();
    if (!mesh) return nullptr;
    auto crowd = std::make_unique<NavCrowd>();
    crowd->crowd_ = {dtAllocCrowd(), dtFreeCrowd};
    crowd->query_ = {dtAllocNavMeshQuery(), dtFreeNavMeshQuery};
    // The allocations are tested before either init call uses them.
    if (!crowd->crowd_ || !crowd->query_ || !crowd->crowd_->init(kMaxAgents, kMaxAgentRadius, mesh) ||
        dtStatusFailed(crowd->query_->init(mesh, 2048))) {
        Log::Error("Navigation: the agents' crowd could not be set up");
        return nullptr;
    }
    // Claims slot 0 for all areas before any agent can ask for a filter; FilterFor falls back on
    // that slot when the others are taken.
    crowd->FilterFor(navareas::kAllAreas);
    return crowd;
}

NavCrowd::~NavCrowd() = default;

// Returns the slot already holding this mask or takes the next free one. Slots are not given back
// when agents leave, so a slot number stored in an agent's parameters keeps its meaning.
int NavCrowd::FilterFor(int areaMask) {
    for (int i = 0; i < filterCount_; ++i)
        if (filterMasks_[static_cast<std::size_t>(i)] == areaMask) return i;
    if (filterCount_ == static_cast<int>(filterMasks_.size())) {
        Log::Warning("Navigation: more than 16 different agent area masks; using all areas for mask " +
                     std::to_string(areaMask));
        return 0;
    }
    const int slot = filterCount_++;
    filterMasks_[static_cast<std::size_t>(slot)] = areaMask;
    dtQueryFilter* filter = crowd_->getEditableFilter(slot);
    // A polygon passes when its flags share a bit with the include flags and none with the exclude
    // flags, so clearing the latter leaves the mask alone to decide.
    filter->setIncludeFlags(IncludeFlags(areaMask));
    filter->setExcludeFlags(0);
    return slot;
}

int NavCrowd::Add(Vec3 position, const NavCrowdAgentParams& params) {
    const int filterType = FilterFor(params.areaMask);
    dtPolyRef ref = 0;
    float onMesh[3];
    query_->findNearestPoly(Raw(position), kPlacementExtents, crowd_->getFilter(filterType), &ref, onMesh);
    // A zero reference means that no accepted polygon lies within 2 units along each axis; onMesh
    // must not be read in that case.
    if (!ref) return -1;
    const dtCrowdAgentParams detourParams = ToDetour(params, filterType);
    return crowd_->addAgent(onMesh, &detourParams);
}

void NavCrowd::Remove(int id) {
    // Lets callers pass on the -1 of a failed Add.
    if (id >= 0) crowd_->removeAgent(id);
}

int NavCrowd::AddObstacle(Vec3 position, float radius, float height) {
    NavCrowdAgentParams params;
    params.radius = std::min(radius, kMaxAgentRadius);
    params.height = height;
    params.maxSpeed = kObstacleMaxSpeed;
    params.maxAcceleration = kObstacleMaxAcceleration;
    params.areaMask = navareas::kAllAreas;
    const int filterType = FilterFor(params.areaMask);
    dtPolyRef ref = 0;
    float onMesh[3];
    query_->findNearestPoly(Raw(position), kPlacementExtents, crowd_->getFilter(filterType), &ref, onMesh);
    if (!ref) return -1;
    dtCrowdAgentParams detourParams = ToDetour(params, filterType);
    // It steers round nothing and is kept apart from nothing of itself: it goes where it is put.
    detourParams.updateFlags = 0;
    detourParams.separationWeight = 0.f;
    return crowd_->addAgent(onMesh, &detourParams);
}

// Teleports the obstacle instead of walking it, so everything the crowd remembers about its old
// place has to be replaced along with the position.
bool NavCrowd::PlaceObstacle(int id, Vec3 position, Vec3 velocity) {
    dtCrowdAgent* agent = crowd_->getEditableAgent(id);
    if (!agent || !agent->active) return false;
    dtPolyRef ref = 0;
    float onMesh[3];
    query_->findNearestPoly(Raw(position), kPlacementExtents,
                            crowd_->getFilter(agent->params.queryFilterType), &ref, onMesh);
    if (!ref) return false;
    // The corridor shrinks to the one polygon under the new point. Resetting the boundary makes
    // the crowd gather the nearby walls again, and the old corners no longer apply.
    agent->corridor.reset(ref, onMesh);
    agent->boundary.reset();
    agent->ncorners = 0;
    dtVcopy(agent->npos, onMesh);
    // The actual, desired and adjusted velocities are all set, so no stale value is left for the
    // next update to blend in.
    dtVcopy(agent->vel, Raw(velocity));
    dtVcopy(agent->dvel, Raw(velocity));
    dtVcopy(agent->nvel, Raw(velocity));
    // Makes the velocity the agent's move request, so the crowd steers by it and not by a
    // destination.
    crowd_->requestMoveVelocity(id, Raw(velocity));
    return true;
}

// For walking agents: ToDetour switches on the steering flags and separation that AddObstacle
// turned off. A changed mask moves the agent to another filter slot.
void NavCrowd::SetParams(int id, const NavCrowdAgentParams& params) {
    const dtCrowdAgentParams detourParams = ToDetour(params, FilterFor(params.areaMask));
    crowd_->updateAgentParameters(id, &detourParams);
}

bool NavCrowd::RequestMove(int id, Vec3 target) {
    const dtCrowdAgent* agent = crowd_->getAgent(id);
    if (!agent || !agent->active) return false;
    dtPolyRef ref = 0;
    float onMesh[3];
    query_->findNearestPoly(Raw(target), kPlacementExtents, crowd_->getFilter(agent->params.queryFilterType),
                            &ref, onMesh);
    // True means the request was accepted; the path itself is searched during later updates, and
    // State reports a failure there.
    return ref && crowd_->requestMoveTarget(id, ref, onMesh);
}

// A velocity request replaces the destination but leaves the corridor alone. The target state is
// then neither pending nor none, so State still counts the agent as following and measures the
// distance.
void NavCrowd::Hold(int id) {
    const float zero[3] = {0, 0, 0};
    crowd_->requestMoveVelocity(id, zero);
}

// Leaves the agent without a target, so State reports it as neither pending, following nor failed.
void NavCrowd::Reset(int id) { crowd_->resetMoveTarget(id); }

void NavCrowd::SnapToCorridorEnd(int id) {
    dtCrowdAgent* agent = crowd_->getEditableAgent(id);
    if (!agent || !agent->active || agent->corridor.getPathCount() == 0) return;
    float target[3];
    dtVcopy(target, agent->corridor.getTarget());
    agent->corridor.movePosition(target, query_.get(), crowd_->getFilter(agent->params.queryFilterType));
    // The position is read back from the corridor because movePosition slides along the mesh and
    // may stop short of the target.
    dtVcopy(agent->npos, agent->corridor.getPos());
    // Any velocity left over would carry the agent off the end again in the next update.
    dtVset(agent->vel, 0, 0, 0);
    dtVset(agent->dvel, 0, 0, 0);
    dtVset(agent->nvel, 0, 0, 0);
}

NavCrowdAgentState NavCrowd::State(int id, Vec3 target) const {
    NavCrowdAgentState state;
    dtCrowdAgent* agent = crowd_->getEditableAgent(id);
    if (!agent || !agent->active) return state;
    state.position = FromRaw(agent->npos);
    state.velocity = FromRaw(agent->vel);
    const unsigned char t = agent->targetState;
    state.pending = t == DT_CROWDAGENT_TARGET_REQUESTING || t == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                    t == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    state.failed = t == DT_CROWDAGENT_TARGET_FAILED;
    state.following = !state.pending && !state.failed && t != DT_CROWDAGENT_TARGET_NONE &&
                      agent->corridor.getPathCount() > 0;
    if (!state.following) return state;

    float corners[kCornerLookahead * 3];
    unsigned char flags[kCornerLookahead];
    dtPolyRef polys[kCornerLookahead];
    const int count = agent->corridor.findCorners(corners, flags, polys, kCornerLookahead, query_.get(),
                                                  crowd_->getFilter(agent->params.queryFilterType));
    Vec3 from = state.position;
    float remaining = 0.f;
    // Adds up the legs from corner to corner: with the agent at x = 0 and corners at 3 and 5, the
    // sum is 3 + 2 = 5.
    for (int i = 0; i < count; ++i) {
        const Vec3 corner = FromRaw(&corners[i * 3]);
        remaining += Vec3::Distance(from, corner);
        from = corner;
    }
    const Vec3 corridorEnd = FromRaw(agent->corridor.getTarget());
    // More corners than we looked at, or a corridor cut short of a far target: the rest is at least
    // the straight line, and the crowd re-plans the corridor as the agent goes.
    if (count == 0 || !(flags[count - 1] & DT_STRAIGHTPATH_END))
        remaining += Vec3::Distance(from, corridorEnd);
    const Vec3 gap = target - corridorEnd;
    // Height alone does not count, since a target may hover over the mesh. From a corridor end at
    // (5, 0, 0), a target at (5, 1, 0) adds nothing, while (8, 4, 0) adds the full 5.
    if (Vec3{gap.x, 0, gap.z}.Length() > 0.1f) remaining += gap.Length();
    state.remaining = remaining;
    return state;
}

void NavCrowd::Update(float deltaTime) { crowd_->update(deltaTime, nullptr); }

}  // namespace narik
