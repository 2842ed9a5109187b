#include "platform/physics/WheelPhysics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace narik::detail {

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr int kFrictionIterations = 4;
}  // namespace

// How the body's weight rests on its wheels: the share each carries when the body stands level,
// found from the wheels' positions around the centre of mass.
void WheelPhysics::ComputeSprungMasses(Rigidbody& rb) {
    auto& s = *rb.internalState();
    std::size_t n = s.wheels.size();
    if (n == 0) return;
    Transform& rt = rb.transform();
    double sx = 0, sz = 0, sxx = 0, szz = 0, sxz = 0;
    std::vector<Vec3> p;
    for (WheelCollider* w : s.wheels) {
        Vec3 local = rt.InverseTransformPoint(w->transform().TransformPoint(w->center())) - s.centerOfMass;
        p.push_back(local);
        sx += local.x, sz += local.z, sxx += local.x * local.x, szz += local.z * local.z,
            sxz += local.x * local.z;
    }
    // Weights m·(a + b x + c z) that sum to the mass and balance about the centre of mass; the small
    // ridge keeps wheels in one line (a motorcycle) solvable.
    const double e = 1e-4;
    double m[3][3] = {{double(n), sx, sz}, {sx, sxx + e, sxz}, {sz, sxz, szz + e}};
    auto det3 = [](double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
               a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    double d = det3(m);
    double coef[3] = {1.0 / n, 0, 0};
    if (std::fabs(d) > 1e-12) {
        for (int k = 0; k < 3; ++k) {
            double mk[3][3];
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) mk[r][c] = c == k ? (r == 0 ? 1.0 : 0.0) : m[r][c];
            coef[k] = det3(mk) / d;
        }
    }
    float mass = rb.mass();
    for (std::size_t i = 0; i < n; ++i) {
        double share = coef[0] + coef[1] * p[i].x + coef[2] * p[i].z;
        s.wheels[i]->sprungMass_ = static_cast<float>(std::max(share, 0.05 / n)) * mass;
    }
}

// The ground ray of a wheel on a kinematic body, cast again only when the wheel (its body), its
// ground, its size or its steering has changed since the last one; otherwise the last contact stands
// (something pushed between a parked wheel and its ground is noticed once either moves).
bool WheelPhysics::CastKinematicWheel(Rigidbody& rb, WheelCollider& w, float reach, RaycastHit& hit) {
    auto& last = w.lastCast_;
    Transform& wt = w.transform();
    // A wheel in the air casts every step, so ground that appears under it is found.
    Collider* ground = w.grounded_ && last.valid ? last.ground.get() : nullptr;
    if (ground && ground->isActiveAndEnabled() && ground->transform().version() == last.groundVersion &&
        last.wheelVersion == wt.version() && last.center == w.center() && last.reach == reach &&
        last.steer == w.steerAngle) {
        hit.distance = last.distance;
        return true;
    }
    bool grounded = scene_.queries().Raycast(wt.TransformPoint(w.center()), -wt.up(), reach, layers::kAll,
                                             false, &hit, &rb, &w);
    last.valid = true;
    last.wheelVersion = wt.version();
    last.center = w.center();
    last.reach = reach;
    last.steer = w.steerAngle;
    last.distance = hit.distance;
    last.ground = grounded && hit.collider ? hit.collider->RefAs<Collider>() : Ref<Collider>();
    last.groundVersion = grounded && hit.collider ? hit.collider->transform().version() : 0;
    if (grounded) {
        // No force and no slip: a kinematic body's wheels only report where they touch.
        Vec3 heading = Quat::AngleAxis(w.steerAngle, wt.up()) * wt.forward();
        Vec3 forward = (heading - hit.normal * Vec3::Dot(heading, hit.normal)).Normalized();
        Vec3 side = Vec3::Cross(hit.normal, forward).Normalized();
        w.hit_ = {hit.point, hit.normal, forward, side, 0, 0, 0, hit.collider};
    }
    return grounded;
}

void WheelPhysics::Update(Rigidbody& rb, float dt) {
    auto& s = *rb.internalState();
    btRigidBody& body = *s.body;
    bool asleep = body.getActivationState() == ISLAND_SLEEPING;
    bool driven = false;
    for (WheelCollider* w : s.wheels) driven = driven || (w->isActiveAndEnabled() && w->motorTorque != 0);
    if (asleep && !driven) {
        for (WheelCollider* w : s.wheels) w->spin_ = w->rpm_ = 0;
        return;
    }
    if (asleep) body.activate(true);
    bool dynamic = !rb.isKinematic();
    const float g = scene_.gravity().Length();

    struct Contact {
        WheelCollider* wheel;
        btVector3 point, rel, sideRel, normal, forward, side;
        float load, longImpulse, sideLimit, sideImpulse, sideSlip;
        Rigidbody* ground;
    };
    std::vector<Contact> contacts;
    contacts.reserve(s.wheels.size());

    // The ground rays of a moving body's wheels, cast together: nothing below moves a collider.
    if (dynamic) {
        rays_.clear();
        for (WheelCollider* w : s.wheels) {
            if (!w->isActiveAndEnabled()) continue;
            Transform& wt = w->transform();
            rays_.push_back({wt.TransformPoint(w->center()), -wt.up(), w->suspensionDistance + w->radius,
                             layers::kAll, false, &rb, w});
        }
        answers_.resize(rays_.size());
        scene_.queries().RaycastTogether(rays_.data(), static_cast<int>(rays_.size()), answers_.data(),
                                         false);
    }
    std::size_t ray = 0;

    // Suspension: a spring that carries the sprung weight at its rest point, plus its damper.
    for (WheelCollider* w : s.wheels) {
        if (!w->isActiveAndEnabled()) continue;
        Transform& wt = w->transform();
        float reach = w->suspensionDistance + w->radius;
        RaycastHit hit;
        bool grounded;
        if (dynamic) {
            grounded = answers_[ray].found;
            if (grounded) hit = answers_[ray].hit;
            ++ray;
        } else {
            grounded = CastKinematicWheel(rb, *w, reach, hit);
        }
        Vec3 down = -wt.up();
        w->grounded_ = grounded;
        if (!grounded) {
            w->compression_ = 0;
            float inertia = std::max(0.5f * w->mass * w->radius * w->radius, 1e-3f);
            w->spin_ += w->motorTorque / inertia * dt;
            float brake = (w->brakeTorque + w->wheelDampingRate) / inertia * dt;
            w->spin_ = w->spin_ > 0 ? std::max(0.f, w->spin_ - brake) : std::min(0.f, w->spin_ + brake);
            continue;
        }
        float hubDistance = std::clamp(hit.distance - w->radius, 0.f, w->suspensionDistance);
        w->compression_ = w->suspensionDistance - hubDistance;
        if (!dynamic) continue;  // CastKinematicWheel keeps the contact; nothing is pushed
        btVector3 point = ToBt(hit.point);
        btVector3 rel = point - body.getCenterOfMassPosition();
        Rigidbody* ground = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
        if (ground && (ground->isKinematic() || !ground->internalState()->body)) ground = nullptr;
        auto pointVelocity = [&] {
            btVector3 v = body.getVelocityInLocalPoint(rel);
            if (ground)
                v -= ground->internalState()->body->getVelocityInLocalPoint(
                    point - ground->internalState()->body->getCenterOfMassPosition());
            return v;
        };
        float compressionSpeed = pointVelocity().dot(ToBt(down));
        const JointSpring& spring = w->suspensionSpring;
        float rest = std::clamp(spring.targetPosition, 0.f, 1.f) * w->suspensionDistance;
        float force =
            w->sprungMass_ * g + spring.spring * (w->compression_ - rest) + spring.damper * compressionSpeed;
        force = std::max(force, 0.f);
        btVector3 normal = ToBt(hit.normal);
        body.applyImpulse(normal * (force * dt), rel);
        if (ground)
            ground->internalState()->body->applyImpulse(
                -normal * (force * dt), point - ground->internalState()->body->getCenterOfMassPosition());
        Vec3 heading = Quat::AngleAxis(w->steerAngle, wt.up()) * wt.forward();
        Vec3 forward = (heading - hit.normal * Vec3::Dot(heading, hit.normal)).Normalized();
        Vec3 side = Vec3::Cross(hit.normal, forward).Normalized();
        btVector3 up = ToBt(wt.up());
        float influence = std::clamp(w->rollInfluence, 0.f, 1.f);
        btVector3 sideRel = rel - up * (rel.dot(up) * (1.f - influence));
        contacts.push_back(
            {w, point, rel, sideRel, normal, ToBt(forward), ToBt(side), force, 0, 0, 0, 0, ground});
        w->hit_ = {hit.point, hit.normal, forward, side, force, 0, 0, hit.collider};
    }
    if (!dynamic) {
        for (WheelCollider* w : s.wheels)
            if (w->grounded_) w->spin_ = 0;
    } else if (!contacts.empty()) {
        // Friction sees the velocity gravity is about to add, so a parked car holds on a slope.
        btVector3 gravityStep = body.getGravity() * dt;
        body.setLinearVelocity(body.getLinearVelocity() + gravityStep);
        for (Contact& c : contacts) {
            WheelCollider& w = *c.wheel;
            float r = std::max(w.radius, 1e-3f);
            float limit =
                std::max(w.forwardFriction.extremumValue * w.forwardFriction.stiffness, 0.f) * c.load * dt;
            float drive = w.motorTorque / r * dt;
            float vLong = body.getVelocityInLocalPoint(c.rel).dot(c.forward);
            float brake = 0;
            if (w.brakeTorque > 0) {
                float maxBrake = w.brakeTorque / r * dt;
                float effective = 1.f / body.computeImpulseDenominator(c.point, c.forward);
                brake = std::clamp(-vLong * effective - drive, -maxBrake, maxBrake);
            }
            c.longImpulse = std::clamp(drive + brake, -limit, limit);
            body.applyImpulse(c.forward * c.longImpulse, c.rel);
            float sideMu = std::max(w.sidewaysFriction.extremumValue * w.sidewaysFriction.stiffness, 0.f);
            float used = limit > 0 ? std::min(1.f, std::fabs(c.longImpulse) / limit) : 1.f;
            c.sideLimit = sideMu * c.load * dt * std::sqrt(std::max(0.f, 1.f - used * used));
            c.sideSlip = body.getVelocityInLocalPoint(c.rel).dot(c.side);
        }
        // Sideways grip of all wheels together, solved a few rounds so they share the work.
        for (int iteration = 0; iteration < kFrictionIterations; ++iteration) {
            for (Contact& c : contacts) {
                float vLat = body.getVelocityInLocalPoint(c.sideRel).dot(c.side);
                float effective =
                    1.f / body.computeImpulseDenominator(body.getCenterOfMassPosition() + c.sideRel, c.side);
                float total = std::clamp(c.sideImpulse - vLat * effective, -c.sideLimit, c.sideLimit);
                float delta = total - c.sideImpulse;
                c.sideImpulse = total;
                body.applyImpulse(c.side * delta, c.sideRel);
            }
        }
        body.setLinearVelocity(body.getLinearVelocity() - gravityStep);
        for (Contact& c : contacts) {
            WheelCollider& w = *c.wheel;
            if (c.ground) {
                btVector3 reaction = -(c.forward * c.longImpulse + c.side * c.sideImpulse);
                btRigidBody& gb = *c.ground->internalState()->body;
                gb.applyImpulse(reaction, c.point - gb.getCenterOfMassPosition());
            }
            // A rolling tyre turns with the ground under it.
            float vLong = body.getVelocityInLocalPoint(c.rel).dot(c.forward);
            w.spin_ = vLong / std::max(w.radius, 1e-3f);
            w.hit_.forwardSlip = 0;
            w.hit_.sidewaysSlip = c.sideSlip;
        }
    }
    for (WheelCollider* w : s.wheels) {
        w->rpm_ = w->spin_ * 60.f / kTwoPi;
        w->spinAngle_ = std::fmod(w->spinAngle_ + w->spin_ * dt * 57.2957795f, 360.f);
    }
}

}  // namespace narik::detail
