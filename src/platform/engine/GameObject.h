/*
 * Holds a scene object's components and answers searches for them by type, on the object itself,
 * down its children or up its parents. AddComponent builds a component and passes it to Attach,
 * which registers it with the engine and, on an active object, runs Awake and then OnEnable before
 * returning. Whether an object is active depends on its own flag and its parent's state; the
 * result is cached and pushed down the tree when either changes. A shared life record lets
 * references find out that the object is gone.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectLayer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace narik {

// Engine.h includes this header, so Engine is only declared here and used through pointers and
// references.
class Engine;

// An object of the scene: name, tag, layer, active flag, a transform and its components.
// Created and owned by the Engine; destroyed through Engine::Destroy (at the end of the frame).
class GameObject {
  public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    // Components and the transform point back at this object, so it must keep its address and
    // cannot be copied.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    // Initialised before engine_ and transform_, which are declared further down, so its
    // constructor must not use them through the object.
    ObjectLayer layer{*this};

    Engine& engine() const { return *engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Under an inactive parent this changes only the object's own flag; no hooks run until the
    // parent becomes active.
    void SetActive(bool value);

    bool persistent() const { return persistent_; }  // kept across scene loads
    bool destroyed() const { return !life_->alive; }
    // While this is set, Attach still stores and registers a new component but skips its Awake and
    // OnEnable.
    bool destroyPending() const { return destroyPending_; }
    Ref<GameObject> ref() { return Ref<GameObject>(this, life_); }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        // The concrete type is known only here, and the hooks must be in place before Attach hands
        // the component to the engine.
        owned->hooks_ = ComponentHooksOf<T>();
        // Taken before the move empties the pointer. It stays valid when components_ grows, since
        // only the owning pointers move.
        T& c = *owned;
        Attach(std::move(owned));
        return c;
    }

    template <typename T>
    T* GetComponent() const {
        // T may be a base class or interface; the first match in the order of adding wins, whether
        // it is enabled or not.
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Skips the whole subtree, because a child cannot be active in the hierarchy below an
        // inactive parent.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const {
        // Unlike the searches through children, this one ignores the active state.
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Removes one component at the end of the frame (OnDisable and OnDestroy run then).
    void DestroyComponent(Component& component);

    // Called by Transform when re-parented, to recompute the hierarchy's active state.
    void OnParentChanged();

  private:
    // persistent_ and destroyPending_ have no setter here; they are left to the engine.
    friend class Engine;
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        // Own matches go in before the children's, which gives the depth-first order.
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    // Stops where the cached state does not change, so the subtree below is not walked needlessly.
    void RefreshActiveInHierarchy();
    void ActivateComponents();
    void DeactivateComponents();

    Engine* engine_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    // Shared with the Refs handed out, so the record outlives the object and they can still read
    // it after the destructor clears its alive flag.
    std::shared_ptr<ObjectLife> life_ = std::make_shared<ObjectLife>();
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyPending_ = false;
};

// Defined here because the bodies need the complete GameObject. They go through gameObject_, which
// Attach sets, so a component's constructor must not call them; Awake may.
template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace narik
