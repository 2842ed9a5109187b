#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/TransformWatcher.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace narik {

class GameObject;

// Position, rotation and scale of a GameObject relative to its parent. The world pose is cached and
// recomputed lazily when this transform or an ancestor changes.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
    void SetPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }

    // Rotates about the transform's own axes (self space), as "turn about its own axes" means.
    void Rotate(Vec3 eulerDeg);
    void RotateWorld(Vec3 eulerDeg);
    void Translate(Vec3 delta) { SetPosition(position() + delta); }
    void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 InverseTransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const { return rotation().Inverse() * d; }

    Transform* parent() const { return parent_; }
    // Keeps the world pose when `worldPositionStays`, as the scene tools expect when re-parenting.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view childName) const;           // direct child by name, or "a/b" path
    Transform* FindDeep(std::string_view descendantName) const;  // any descendant by name
    Transform* root();
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    // Bumps whenever the world pose may have changed; physics and rendering compare it.
    unsigned version() const { return version_; }
    // Told of every pose change from now on (see TransformWatcher); null stops it. Never copied.
    void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
    TransformWatcher* watcher() const { return watcher_; }

  private:
    void MarkDirty();
    void NotifyParentChanged();
    void UpdateWorld() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};

    mutable bool dirty_ = true;
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Vec3 worldScale_{1, 1, 1};
    unsigned version_ = 0;
    TransformWatcher* watcher_ = nullptr;
};

}  // namespace narik
