#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace narik {

GameObject::GameObject(Engine& engine, std::string name_)
    : name(std::move(name_)), engine_(&engine), transform_(*this) {}

GameObject::~GameObject() { life_->alive = false; }

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    engine_->RegisterComponent(c);
    if (activeInHierarchy_ && !destroyPending_) {
        c.awoken_ = true;
        c.Awake();
        if (c.enabled_ && !c.destroyed() && activeInHierarchy_ && !c.enableNotified_) {
            c.enableNotified_ = true;
            c.OnEnable();
        }
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void GameObject::RefreshActiveInHierarchy() {
    Transform* p = transform_.parent();
    bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy());
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Children first learn the new state, then hooks run parent before children.
    if (now) {
        ActivateComponents();
    } else {
        DeactivateComponents();
    }
    for (Transform* child : std::vector<Transform*>(transform_.children()))
        child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::ActivateComponents() {
    // Only a component still waiting for its first frame gives the frame something to start; cars'
    // lamps and panels switching on and off every frame must not send it through the wait list.
    if (std::any_of(components_.begin(), components_.end(),
                    [](const std::unique_ptr<Component>& c) { return !c->started_; }))
        engine_->NoteActivation();
    // Index loop: an Awake may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed() || !activeInHierarchy_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        if (c.enabled_ && !c.enableNotified_ && activeInHierarchy_) {
            c.enableNotified_ = true;
            c.OnEnable();
        }
    }
}

void GameObject::DeactivateComponents() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed()) continue;
        engine_->scheduler().StopAllRoutines(c);
        if (c.enableNotified_) {
            c.enableNotified_ = false;
            c.OnDisable();
        }
    }
}

void GameObject::DestroyComponent(Component& component) { engine_->QueueComponentDestroy(component); }

}  // namespace narik
