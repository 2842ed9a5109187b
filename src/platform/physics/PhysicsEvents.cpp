/*
 * Turns the contacts and trigger overlaps that Bullet found in a step into Enter, Stay and Exit
 * messages on game components. CollectContacts gathers the pairs touching now in current_,
 * compares them with pairs_, the pairs known from earlier steps, and queues the resulting events
 * in queue_. DispatchQueue then walks the queue and lets Send tell both sides of each pair.
 * Callbacks may remove or destroy colliders, so removals asked for during a dispatch wait in
 * pendingRemovals_ until the queue has been walked.
 */
#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerDispatcher.h"

namespace narik::detail {

namespace {
// A solid contact counts while the surfaces are this close (Bullet keeps points a little apart).
constexpr float kContactOffset = 0.01f;
}  // namespace

Collider* PhysicsScene::ColliderAt(const btCollisionObject* object, int childIndex) const {
    // A standalone object names its collider directly. For a body the index picks from children,
    // which BuildBody adds to the compound in the same order; an index outside the list, such as
    // -1, falls back to the first child.
    auto* owner = object ? static_cast<const ObjectOwner*>(object->getUserPointer()) : nullptr;
    if (!owner) return nullptr;
    if (owner->collider) return owner->collider;
    if (!owner->body) return nullptr;
    auto& children = owner->body->state_->children;
    if (children.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(children.size())) return children.front();
    return children[static_cast<std::size_t>(childIndex)];
}

Vec3 PhysicsScene::VelocityOf(const Collider& c) const {
    if (const CharacterController* cc = c.asController()) return cc->velocity();
    Rigidbody* rb = c.state_->body;
    if (!rb || !rb->state_->body) return {};
    if (rb->isKinematic()) return FromBt(rb->state_->body->getLinearVelocity());
    // The speed recorded before the solver ran: when contacts are collected, the collision has
    // already changed the body's current velocity.
    return rb->state_->preStepVelocity;
}

PhysicsScene::PairContact& PhysicsScene::NoteContact(Collider& c0, Collider& c1, bool trigger,
                                                     bool& swapped) {
    // The lower address becomes a, so a pair met in either order shares one entry. std::less
    // orders unrelated pointers reliably, which a plain < does not promise.
    swapped = std::less<Collider*>()(&c1, &c0);
    PairKey key = swapped ? PairKey{&c1, &c0} : PairKey{&c0, &c1};
    auto [it, inserted] = current_.try_emplace(key);
    PairContact& pc = it->second;
    // Only the first contact of a pair sets these; later ones find the entry made. With a moving
    // at 3 along x and b at rest, the relative velocity is -3.
    if (inserted) {
        pc.trigger = trigger;
        pc.relativeVelocity = VelocityOf(*key.b) - VelocityOf(*key.a);
    }
    return pc;
}

void PhysicsScene::CollectContacts() {
    current_.clear();
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
        // The distance is negative when shapes overlap, so a trigger needs a true touch while a
        // solid pair may be up to 0.01 apart.
        float limit = trigger ? 0.f : kContactOffset;
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (p.getDistance() > limit) continue;
            Collider* c0 = ColliderAt(o0, p.m_index0);
            Collider* c1 = ColliderAt(o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool swap = false;
            PairContact& pc = NoteContact(*c0, *c1, trigger, swap);
            if (trigger) continue;
            // Bullet's normal points from body 1 toward body 0.
            Vec3 normal = FromBt(p.m_normalWorldOnB);
            Vec3 impulse = normal * p.getAppliedImpulse();
            // Stored normals point from b toward a and stored impulses are those a received, so
            // both flip when c1 became a.
            if (swap) {
                normal = -normal;
                impulse = -impulse;
            }
            Vec3 point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
            pc.points.push_back({point, normal, p.getDistance(), swap ? c1 : c0, swap ? c0 : c1});
            pc.impulse += impulse;
        }
    }
    // Trigger pairs answered by their overlap test, leaf by leaf.
    for (const TriggerDispatcher::TriggerPair* pair : dispatcher_->triggerPairs()) {
        for (const TriggerDispatcher::Overlap& o : pair->overlaps()) {
            Collider* c0 = ColliderAt(pair->body0(), o.child0);
            Collider* c1 = ColliderAt(pair->body1(), o.child1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool swap = false;
            NoteContact(*c0, *c1, true, swap);
        }
    }
    for (auto& [key, data] : current_) {
        // A pair skipped here keeps its old stamp, so if it was known the sweep below ends it.
        if (key.a->state_->removing || key.b->state_->removing) continue;
        auto it = pairs_.find(key);
        bool entering = it == pairs_.end();
        // Stamped before the copies are made, because the sweep below ends each pair without this
        // step's number. Touching in steps 7 and 8 but not in 9 gives Enter, Stay, Exit.
        data.seenStep = stepCount_;
        queue_.push_back({entering ? EventKind::Enter : EventKind::Stay, key, data});
        if (entering) {
            pairs_.emplace(key, data);
        } else {
            it->second = data;
        }
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.seenStep != stepCount_) {
            // The exit keeps the velocity and impulse of the last step in which the pair touched,
            // but no points.
            PairContact gone = it->second;
            gone.points.clear();
            queue_.push_back({EventKind::Exit, it->first, std::move(gone)});
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

void PhysicsScene::EndPairs(Collider& c) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.a == &c || it->first.b == &c) {
            PairContact gone = it->second;
            gone.points.clear();
            queue_.push_back({EventKind::Exit, it->first, std::move(gone)});
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

void PhysicsScene::DispatchQueue() {
    // A callback that leads back here returns at once; the outer call carries on until neither
    // events nor removals are left.
    if (dispatching_) return;
    while (!queue_.empty() || !pendingRemovals_.empty()) {
        dispatching_ = true;
        for (std::size_t i = 0; i < queue_.size(); ++i) {
            PendingEvent& e = queue_[i];
            if (!e.key.a || !e.key.b) continue;  // a collider was destroyed meanwhile
            bool exit = e.kind == EventKind::Exit;
            if (!exit && (e.key.a->state_->removing || e.key.b->state_->removing)) continue;
            Send(e.kind, *e.key.a, *e.key.b, e.data, true);
            // The first Send may have destroyed a collider, in which case Forget has nulled the
            // key.
            if (e.key.a && e.key.b) Send(e.kind, *e.key.b, *e.key.a, e.data, false);
        }
        queue_.clear();
        dispatching_ = false;
        // Colliders that left during the dispatch leave the world now, owing their exits.
        auto leaving = std::move(pendingRemovals_);
        pendingRemovals_.clear();
        for (Collider* c : leaving) {
            auto& s = *c->state_;
            // A collider listed twice is handled once: the first pass clears the flag.
            if (!s.removing) continue;
            s.removing = false;
            if (s.registered) continue;
            std::erase(colliders_, c);
            moved_.Unwatch(*c);
            Detach(*c);
            s.body = nullptr;
            EndPairs(*c);
        }
    }
}

void PhysicsScene::Send(EventKind kind, Collider& self, Collider& other, const PairContact& data,
                        bool selfIsA) {
    // A collider below its body's object reports to both objects, its own first.
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* rb = self.state_->body; rb && &rb->gameObject() != targets[0])
        targets[1] = &rb->gameObject();
    Collision collision;
    if (!data.trigger) {
        collision.collider = &other;
        collision.rigidbody = other.state_->body;
        collision.gameObject = collision.rigidbody ? &collision.rigidbody->gameObject() : &other.gameObject();
        collision.relativeVelocity = selfIsA ? data.relativeVelocity : -data.relativeVelocity;
        collision.impulse = selfIsA ? data.impulse : -data.impulse;
        collision.contacts.reserve(data.points.size());
        for (const ContactPoint& p : data.points) {
            ContactPoint q = p;
            // The data is stored as a sees it, so for b the normals, the impulse and the relative
            // velocity change sign and the two colliders trade places.
            if (!selfIsA) {
                q.normal = -q.normal;
                std::swap(q.thisCollider, q.otherCollider);
            }
            collision.contacts.push_back(q);
        }
    }
    for (GameObject* target : targets) {
        if (!target || !target->activeInHierarchy() || target->destroyed()) continue;
        // Like the engine the game was built for, events reach disabled components too.
        for (std::size_t i = 0; i < target->components().size(); ++i) {
            Component* comp = target->components()[i].get();
            if (comp->destroyed()) continue;
            if (data.trigger) {
                if (kind == EventKind::Enter) comp->OnTriggerEnter(other);
                if (kind == EventKind::Stay) comp->OnTriggerStay(other);
                if (kind == EventKind::Exit) comp->OnTriggerExit(other);
            } else {
                if (kind == EventKind::Enter) comp->OnCollisionEnter(collision);
                if (kind == EventKind::Stay) comp->OnCollisionStay(collision);
                if (kind == EventKind::Exit) comp->OnCollisionExit(collision);
            }
            if (self.destroyed() || other.destroyed()) return;
        }
    }
}

}  // namespace narik::detail
