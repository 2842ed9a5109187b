/*
 * Keeps the local pose as the source and derives a cached world pose from it on demand. Pose
 * setters write local values and then mark the whole subtree dirty, which raises versions and
 * tells watchers. World getters refresh the cache through the parent chain, and world setters
 * first convert into the parent's space. Re-parenting relinks the child lists, can correct the
 * local values to hold the world pose, and sends its notices last.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace narik {

// Does not stop at a transform that is already dirty, so versions and watchers register every
// change. A watcher may read its own transform's new pose in the callback, but descendants not yet
// reached can still return their old cache. The loop walks the live child list, so a callback must
// not re-parent or reorder transforms in it.
void Transform::MarkDirty() {
    dirty_ = true;
    ++version_;
    if (watcher_) watcher_->PoseChanged();
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::NotifyParentChanged() {
    if (watcher_) watcher_->ParentChanged();
    for (Transform* c : children_) c->NotifyParentChanged();
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    // Asking the parent for its pose refreshes it first, so the recursion climbs to the nearest
    // clean ancestor. With an unrotated parent at x = 10 and scale 2, a local x of 1 becomes a
    // world x of 12.
    if (parent_) {
        Quat pr = parent_->rotation();
        Vec3 ps = parent_->lossyScale();
        worldPosition_ = parent_->position() + pr * Vec3::Scale(ps, localPosition_);
        // Normalizing at each level keeps rounding errors from growing down a deep hierarchy.
        worldRotation_ = (pr * localRotation_).Normalized();
        // Scales multiply axis by axis, so the shear of a rotated child under an unevenly scaled
        // parent is not represented.
        worldScale_ = Vec3::Scale(ps, localScale_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

Vec3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}
Quat Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}
Vec3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

// An axis with a divisor of almost zero gives 0 instead of infinity or NaN, so a parent flattened
// on one axis still yields finite local values.
static Vec3 SafeDivide(Vec3 a, Vec3 b) {
    auto d = [](float x, float y) { return std::fabs(y) < 1e-12f ? 0.f : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

// The local position and rotation under `parent` (null: the world) that give this world pose.
static Vec3 LocalPositionUnder(const Transform* parent, Vec3 p) {
    if (!parent) return p;
    // Undoes the steps of UpdateWorld in reverse: position, rotation, then scale. World x 12 under
    // a parent at 10 with scale 2 gives (12 - 10) / 2 = 1.
    return SafeDivide(parent->rotation().Inverse() * (p - parent->position()), parent->lossyScale());
}

static Quat LocalRotationUnder(const Transform* parent, Quat q) {
    return parent ? (parent->rotation().Inverse() * q).Normalized() : q.Normalized();
}

void Transform::SetPosition(Vec3 p) {
    localPosition_ = LocalPositionUnder(parent_, p);
    MarkDirty();
}

void Transform::SetRotation(Quat q) {
    localRotation_ = LocalRotationUnder(parent_, q);
    MarkDirty();
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    // One change of pose: the subtree below is marked once, not once for each half.
    localPosition_ = LocalPositionUnder(parent_, p);
    localRotation_ = LocalRotationUnder(parent_, q);
    MarkDirty();
}

// The new turn is multiplied on the right, which applies it about the local axes; RotateWorld
// multiplies on the left for the world axes.
void Transform::Rotate(Vec3 eulerDeg) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDeg)); }

void Transform::RotateWorld(Vec3 eulerDeg) { SetRotation(Quat::Euler(eulerDeg) * rotation()); }

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    Vec3 dir = worldTarget - position();
    // A target closer than about a millionth of a unit gives no usable direction, so the rotation
    // stays as it is.
    if (dir.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

Mat4 Transform::localToWorldMatrix() const {
    UpdateWorld();
    return Mat4::TRS(worldPosition_, worldRotation_, worldScale_);
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * Vec3::Scale(worldScale_, p);
}

// Reverses TransformPoint, except on an axis whose scale is almost zero: that coordinate is lost
// and comes back as 0.
Vec3 Transform::InverseTransformPoint(Vec3 p) const {
    UpdateWorld();
    return SafeDivide(worldRotation_.Inverse() * (p - worldPosition_), worldScale_);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // Read while the old parent is still linked; a dirty cache refreshed after the relink would be
    // computed against the new parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        // A world scale of 2 under a parent of scale 4 becomes a local scale of 0.5.
        localScale_ = SafeDivide(ws, ps);
        SetPosition(wp);
        SetRotation(wr);
    }
    // Needed when the local values are kept, since the world pose then changes with the parent. In
    // the other case the two setters above have already marked the subtree, so watchers hear
    // PoseChanged more than once before ParentChanged.
    MarkDirty();
    NotifyParentChanged();
    owner_->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Walks one path part at a time and takes the first child that matches, without going back: if two
// children are called "a" and just the second has a "b", "a/b" gives null. An empty path also
// gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// Searches depth first, so a match deep below the first child wins over a direct child that comes
// later.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->gameObject().name == name) return c;
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The index counts positions after this transform has been taken out. In A, B, C, moving A to
    // 1 gives B, A, C, and any index of 2 or more puts it last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

}  // namespace narik
