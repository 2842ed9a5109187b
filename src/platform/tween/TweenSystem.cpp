/*
 * Runs timed animations of game objects and plain values. Factories such as Scale pass Add a
 * closure that captures the start state and one that applies an eased fraction; Add stores them in
 * an Entry and returns a Tween handle, whose setters find that entry again by id. The Tweens frame
 * stage calls Update, which steps the live entries. Completion, cancelling and a destroyed owner
 * merely mark an entry done, and Update erases the marked ones after its loop.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace narik {

struct TweenSystem::Entry {
    std::uint64_t id = 0;
    const GameObject* key = nullptr;  // for Cancel(owner); never dereferenced
    Ref<GameObject> owner;
    // Tells a tween made without an owner from one whose owner has been destroyed; the owner
    // reference is empty in both cases.
    bool hasOwner = false;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    bool begun = false;
    bool realTime = false;
    int pingPong = 0;  // remaining half-loops beyond the first leg; negative: endless
    bool loops = false;
    bool reversed = false;
    Ease ease = Ease::Linear;
    bool done = false;
    std::function<void(Entry&)> begin;         // captures start values
    std::function<void(Entry&, float)> apply;  // applies the eased fraction
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
    Vec3 fromV, toV;
    Quat fromQ, toQ;
};

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {}
TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Install(Engine& engine) {
    TweenSystem& tweens = engine.services().Provide<TweenSystem>(std::make_unique<TweenSystem>(engine));
    engine.AddStageHandler(FrameStage::Tweens, [&tweens] { tweens.Update(); });
    return tweens;
}

Tween& Tween::SetEase(Ease ease) {
    // As in the other setters, a handle without a system or with a finished tween changes nothing
    // and still returns itself, so a chain of calls goes on.
    if (auto* e = system_ ? system_->Find(id_) : nullptr) e->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Step looks at the delay before anything else, so setting one on a tween already under way
    // holds it where it is for that long.
    if (auto* e = system_ ? system_->Find(id_) : nullptr) e->delay = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::SetRealTime(bool realTime) {
    if (auto* e = system_ ? system_->Find(id_) : nullptr) e->realTime = realTime;
    return *this;
}
Tween& Tween::SetPingPong(int count) {
    if (auto* e = system_ ? system_->Find(id_) : nullptr) {
        e->loops = true;
        // Counts the legs after the first: 0 plays one leg, 1 goes there and back, 2 ends at the
        // target again.
        e->pingPong = count < 0 ? -1 : count;
    }
    return *this;
}
Tween& Tween::OnUpdate(std::function<void(float)> callback) {
    if (auto* e = system_ ? system_->Find(id_) : nullptr) e->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* e = system_ ? system_->Find(id_) : nullptr) e->onComplete = std::move(callback);
    return *this;
}
bool Tween::active() const { return system_ && system_->Find(id_) != nullptr; }

// Entries marked done are skipped even before Update erases them, so a handle turns inactive at
// once.
TweenSystem::Entry* TweenSystem::Find(std::uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id && !e->done) return e.get();
    return nullptr;
}
const TweenSystem::Entry* TweenSystem::Find(std::uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id && !e->done) return e.get();
    return nullptr;
}

Tween TweenSystem::Add(GameObject* owner, float duration, std::function<void(Entry&)> begin,
                       std::function<void(Entry&, float)> apply) {
    // Each entry has its own allocation, so the Entry reference held by Step stays valid when a
    // callback adds tweens and entries_ grows.
    auto e = std::make_unique<Entry>();
    e->id = ++nextId_;
    e->key = owner;
    if (owner) {
        e->owner = owner->ref();
        e->hasOwner = true;
    }
    e->duration = std::max(0.f, duration);
    e->begin = std::move(begin);
    e->apply = std::move(apply);
    std::uint64_t id = e->id;
    entries_.push_back(std::move(e));
    return Tween(this, id);
}

Tween TweenSystem::Value(GameObject* owner, float from, float to, float duration,
                         std::function<void(float)> onUpdate) {
    // The callback is read from the entry on each step, so a later OnUpdate on the handle replaces
    // the one given here. It receives the interpolated value, not the fraction.
    Tween t = Add(owner, duration, nullptr, [from, to](Entry& e, float f) {
        if (e.onUpdate) e.onUpdate(from + (to - from) * f);
    });
    t.OnUpdate(std::move(onUpdate));
    return t;
}

namespace {
// Back curves need fractions outside 0..1: from 0 to 10, a fraction of 1.1 gives 11.
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
}  // namespace

Tween TweenSystem::Scale(GameObject& target, Vec3 to, float duration) {
    return Add(
        &target, duration,
        [to](Entry& e) {
            // Runs on the first step after any delay, so the tween starts from the scale the
            // object has then, not the one it had when the tween was made.
            e.fromV = e.owner->transform().localScale();
            e.toV = to;
        },
        [](Entry& e, float f) { e.owner->transform().SetLocalScale(LerpUnclamped(e.fromV, e.toV, f)); });
}

Tween TweenSystem::MoveLocal(GameObject& target, Vec3 to, float duration) {
    return Add(
        &target, duration,
        [to](Entry& e) {
            e.fromV = e.owner->transform().localPosition();
            e.toV = to;
        },
        [](Entry& e, float f) { e.owner->transform().SetLocalPosition(LerpUnclamped(e.fromV, e.toV, f)); });
}

Tween TweenSystem::MoveLocalAxis(GameObject& target, int axis, float to, float duration) {
    // Only one axis moves; the others stay free for other tweens or code.
    return Add(
        &target, duration,
        [axis, to](Entry& e) {
            e.fromV[axis] = e.owner->transform().localPosition()[axis];
            e.toV[axis] = to;
        },
        [axis](Entry& e, float f) {
            // The position is read afresh each step and only one component replaced, which lets an
            // X and a Y tween run on the same object together.
            Vec3 p = e.owner->transform().localPosition();
            p[axis] = e.fromV[axis] + (e.toV[axis] - e.fromV[axis]) * f;
            e.owner->transform().SetLocalPosition(p);
        });
}

Tween TweenSystem::MoveLocalX(GameObject& target, float to, float duration) {
    return MoveLocalAxis(target, 0, to, duration);
}
Tween TweenSystem::MoveLocalY(GameObject& target, float to, float duration) {
    return MoveLocalAxis(target, 1, to, duration);
}
Tween TweenSystem::MoveLocalZ(GameObject& target, float to, float duration) {
    return MoveLocalAxis(target, 2, to, duration);
}

Tween TweenSystem::RotateLocal(GameObject& target, Vec3 toEuler, float duration) {
    return Add(
        &target, duration,
        [toEuler](Entry& e) {
            e.fromQ = e.owner->transform().localRotation();
            e.toQ = Quat::Euler(toEuler);
        },
        [](Entry& e, float f) {
            // Slerp clamps; back curves' overshoot is not meaningful for rotations.
            e.owner->transform().SetLocalRotation(Quat::Slerp(e.fromQ, e.toQ, f));
        });
}

Tween TweenSystem::RotateAround(GameObject& target, Vec3 localAxis, float degrees, float duration) {
    // The angle is eased and applied to the captured start rotation, so 360 degrees makes a full
    // turn, overshoot carries through, and rounding does not build up from step to step.
    // Multiplying on the right turns about the object's own axis.
    return Add(
        &target, duration, [](Entry& e) { e.fromQ = e.owner->transform().localRotation(); },
        [localAxis, degrees](Entry& e, float f) {
            e.owner->transform().SetLocalRotation(e.fromQ * Quat::AngleAxis(degrees * f, localAxis));
        });
}

void TweenSystem::Cancel(const GameObject& target) {
    for (auto& e : entries_)
        if (e->key == &target) e->done = true;
}

void TweenSystem::Cancel(const Tween& tween) {
    if (Entry* e = Find(tween.id())) e->done = true;
}

bool TweenSystem::IsTweening(const GameObject& target) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return !e->done && e->key == &target; });
}

std::size_t TweenSystem::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->done; }));
}

void TweenSystem::Step(Entry& e, float dt) {
    // Must come before begin and apply, which use the owner unchecked. onComplete is not called in
    // this case.
    if (e.hasOwner && !e.owner) {
        e.done = true;  // its object was destroyed
        return;
    }
    if (e.delay > 0.f) {
        e.delay -= dt;
        if (e.delay > 0.f) return;
        // With 0.1 s of delay left and a step of 0.25 s, the delay becomes -0.15 and the tween
        // advances by 0.15 s.
        dt = -e.delay;  // the rest of this step counts toward the tween
        e.delay = 0.f;
    }
    if (!e.begun) {
        e.begun = true;
        if (e.begin) e.begin(e);
    }
    e.elapsed += dt;
    for (;;) {
        // A zero duration counts as finished at once, which also avoids dividing by zero.
        float progress = e.duration <= 0.f ? 1.f : std::min(1.f, e.elapsed / e.duration);
        // Reversing the progress before easing makes the way back retrace the same curve: a
        // quarter of the way back eases 0.75.
        float shaped = e.reversed ? 1.f - progress : progress;
        e.apply(e, EaseValue(e.ease, shaped));
        if (progress < 1.f) return;
        // Zero-length tweens must stop here even when endless, because subtracting their duration
        // would never bring the loop to an end.
        if (!e.loops || e.pingPong == 0 || e.duration <= 0.f) break;
        if (e.pingPong > 0) --e.pingPong;
        // Time past the end of a leg carries into the next: 1.25 s into a 1 s leg applies the end
        // point, then a quarter of the way back. One long step can cover several legs.
        e.elapsed -= e.duration;
        e.reversed = !e.reversed;
    }
    // Marked done before onComplete runs, so the callback already sees this tween as inactive.
    e.done = true;
    if (e.onComplete) {
        auto complete = std::move(e.onComplete);
        complete();
    }
}

void TweenSystem::Update() {
    const Time& t = engine_.time();
    // Tweens made by callbacks start stepping next frame.
    for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.done) continue;
        Step(e, e.realTime ? t.unscaledDeltaTime : t.deltaTime);
    }
    // Erasing waits until the loop is over, so the indexes it uses do not shift.
    std::erase_if(entries_, [](const auto& e) { return e->done; });
}

}  // namespace narik
