#include "platform/nav/NavMeshAgent.h"

#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"

namespace narik {
namespace {

// Close enough to stand exactly on the destination (the crowd's braking only ever approaches it).
constexpr float kSnapDistance = 0.05f;
// Someone else moved the object (a spawn, a teleport) when it is this far from where we put it.
constexpr float kMovedOutsideDistance = 0.01f;
constexpr float kWarpSearchRadius = 2.f;
// Legs of a long route, and how near a leg's end the next one is planned.
constexpr float kLegLength = 120.f;
constexpr float kReplanAhead = 30.f;

NavCrowdAgentParams ParamsOf(const NavMeshAgent& agent) {
    return {agent.radius, agent.height, agent.speed, agent.acceleration, agent.areaMask};
}

}  // namespace

void NavMeshAgent::OnEnable() { ConnectToService(); }

void NavMeshAgent::OnDisable() {
    ResetPath();
    LeaveCrowd();
    if (service_) service_->Unregister(*this);
    service_ = nullptr;
}

void NavMeshAgent::OnDestroy() { OnDisable(); }

bool NavMeshAgent::ConnectToService() {
    if (service_) return true;
    service_ = engine().service<NavMesh>();
    if (!service_) {
        if (!warnedOffMesh_) Log::Warning("NavMeshAgent '" + gameObject().name + "': no navigation service");
        warnedOffMesh_ = true;
        return false;
    }
    service_->Register(*this);
    return true;
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    if (!isActiveAndEnabled() || !ConnectToService()) return false;
    destination_ = target;
    hasDestination_ = true;
    planned_ = false;
    pending_ = true;
    arrived_ = false;
    remaining_ = std::numeric_limits<float>::infinity();
    status_ = NavMeshPathStatus::PathInvalid;
    // Without a mesh or a place on it yet, the route is planned as soon as the agent joins the crowd.
    if (crowdId_ < 0) return true;
    return Plan();
}

bool NavMeshAgent::Plan() {
    NavMeshPath path;
    planned_ = true;
    if (!service_ || !service_->crowd() ||
        !service_->CalculatePath(transform().position(), destination_, areaMask, path)) {
        hasDestination_ = false;
        pending_ = false;
        return false;
    }
    // An unreachable destination is walked to as near as the mesh allows, and the route ends there.
    remaining_ = path.Length();
    status_ = path.status;
    route_ = std::move(path.corners);
    return StartLeg();
}

bool NavMeshAgent::StartLeg() {
    float walked = 0.f;
    legTarget_ = route_.back();
    for (std::size_t i = 1; i < route_.size(); ++i) {
        const float segment = Vec3::Distance(route_[i - 1], route_[i]);
        if (walked + segment >= kLegLength) {
            legTarget_ = Vec3::Lerp(route_[i - 1], route_[i], (kLegLength - walked) / segment);
            break;
        }
        walked += segment;
    }
    beyondLeg_ = std::max(0.f, remaining_ - std::min(remaining_, kLegLength));
    if (!service_->crowd()->RequestMove(crowdId_, legTarget_)) {
        hasDestination_ = false;
        pending_ = false;
        return false;
    }
    pending_ = true;
    holding_ = false;
    return true;
}

float NavMeshAgent::remainingDistance() const { return hasDestination_ ? remaining_ : 0.f; }

void NavMeshAgent::ResetPath() {
    if (service_ && service_->crowd() && crowdId_ >= 0) service_->crowd()->Reset(crowdId_);
    hasDestination_ = false;
    planned_ = false;
    pending_ = false;
    following_ = false;
    arrived_ = false;
    holding_ = false;
    nextLeg_ = false;
    remaining_ = 0.f;
    status_ = NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::Warp(Vec3 position) {
    if (!isActiveAndEnabled() || !ConnectToService() || !service_->crowd()) return false;
    NavMeshHit hit;
    if (!service_->SamplePosition(position, kWarpSearchRadius, areaMask, hit)) return false;
    ResetPath();
    LeaveCrowd();
    transform().SetPosition(hit.position);
    return JoinCrowd(hit.position);
}

bool NavMeshAgent::JoinCrowd(Vec3 position) {
    NavCrowd* crowd = service_ ? service_->crowd() : nullptr;
    if (!crowd) return false;
    crowdId_ = crowd->Add(position, ParamsOf(*this));
    if (crowdId_ < 0) {
        if (!warnedOffMesh_)
            Log::Warning("NavMeshAgent '" + gameObject().name +
                         "' is not close enough to the navigation mesh");
        warnedOffMesh_ = true;
        return false;
    }
    warnedOffMesh_ = false;
    const NavCrowdAgentState state = crowd->State(crowdId_, position);
    if (updatePosition) transform().SetPosition(state.position);
    lastWritten_ = transform().position();
    if (hasDestination_) Plan();
    return true;
}

void NavMeshAgent::LeaveCrowd() {
    if (crowdId_ >= 0 && service_ && service_->crowd()) service_->crowd()->Remove(crowdId_);
    crowdId_ = -1;
    planned_ = false;
    following_ = false;
    holding_ = false;
    if (hasDestination_) pending_ = true;
}

void NavMeshAgent::DetachFromService() {
    crowdId_ = -1;
    service_ = nullptr;
}

void NavMeshAgent::BeforeCrowdUpdate(NavMesh& navMesh) {
    service_ = &navMesh;
    NavCrowd* crowd = navMesh.crowd();
    if (crowdId_ < 0) {
        JoinCrowd(transform().position());
        return;
    }
    if (updatePosition && Vec3::Distance(transform().position(), lastWritten_) > kMovedOutsideDistance) {
        // Moved by someone else: the agent goes where its object went and keeps its destination.
        const bool keep = hasDestination_;
        crowd->Remove(crowdId_);
        crowdId_ = -1;
        hasDestination_ = keep;
        if (!JoinCrowd(transform().position())) return;
    }
    crowd->SetParams(crowdId_, ParamsOf(*this));
    if (isStopped && !holding_) {
        crowd->Hold(crowdId_);
        holding_ = true;
    } else if (!isStopped && holding_) {
        holding_ = false;
        if (hasDestination_ && !arrived_) crowd->RequestMove(crowdId_, legTarget_);
    }
}

void NavMeshAgent::AfterCrowdUpdate(float deltaTime) {
    NavCrowd* crowd = service_ ? service_->crowd() : nullptr;
    if (!crowd || crowdId_ < 0) return;
    NavCrowdAgentState state = crowd->State(crowdId_, legTarget_);
    if (hasDestination_) {
        if (state.failed) {
            Log::Warning("NavMeshAgent '" + gameObject().name + "': no route to its destination");
            ResetPath();
        } else {
            if (!state.pending) nextLeg_ = false;
            pending_ = !planned_ || (state.pending && !nextLeg_);
            following_ = state.following || nextLeg_;
            if (state.following && beyondLeg_ > 0.f && state.remaining < kReplanAhead) {
                // The leg's end is near: plan on from here. Its length stands until the crowd has it.
                nextLeg_ = Plan();
                pending_ = !nextLeg_;
            } else if (state.following) {
                if (beyondLeg_ <= 0.f && state.remaining <= kSnapDistance && state.remaining > 0.f) {
                    crowd->SnapToCorridorEnd(crowdId_);
                    state = crowd->State(crowdId_, legTarget_);
                }
                remaining_ = state.remaining + beyondLeg_;
                if (beyondLeg_ > 0.f) {
                    // Legs still to go: nothing to arrive at yet.
                } else if (!arrived_ && remaining_ <= std::max(stoppingDistance, kSnapDistance)) {
                    crowd->Hold(crowdId_);
                    arrived_ = true;
                } else if (arrived_ && remaining_ > stoppingDistance + radius) {
                    // Pushed away from where it stood: walk back.
                    arrived_ = false;
                    crowd->RequestMove(crowdId_, legTarget_);
                }
            }
        }
    }
    velocity_ = state.velocity;
    // Position and rotation go in together, so the figure's joints below are told of one move a frame.
    Quat facing;
    const bool turns = updateRotation && FacingMotion(deltaTime, facing);
    Transform& t = transform();
    if (updatePosition && turns)
        t.SetPositionAndRotation(state.position, facing);
    else if (updatePosition)
        t.SetPosition(state.position);
    else if (turns)
        t.SetRotation(facing);
    if (updatePosition) lastWritten_ = t.position();
}

bool NavMeshAgent::FacingMotion(float deltaTime, Quat& rotation) const {
    const Vec3 flat{velocity_.x, 0.f, velocity_.z};
    if (flat.SqrLength() < 0.01f || deltaTime <= 0.f) return false;
    const float targetYaw = std::atan2(flat.x, flat.z) * math::kRad2Deg;
    const float currentYaw = transform().eulerAngles().y;
    const float step = angularSpeed * deltaTime;
    const float turn = math::Clamp(math::DeltaAngle(currentYaw, targetYaw), -step, step);
    rotation = Quat::Euler({0.f, currentYaw + turn, 0.f});
    return true;
}

}  // namespace narik
