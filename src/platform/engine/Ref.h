#pragma once

#include <memory>

namespace narik {

// Liveness token shared by an engine object and every Ref to it. Destroying the object flips
// `alive`, so references held by other components read as null instead of dangling.
struct ObjectLife {
    bool alive = true;
};

// A weak reference to a GameObject or Component: null once the target is destroyed.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, const std::shared_ptr<ObjectLife>& life) : target_(target), life_(life) {}
    template <typename U>
    Ref(const Ref<U>& other) : target_(other.target_), life_(other.life_) {}

    T* get() const {
        auto life = life_.lock();
        return (life && life->alive) ? target_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        target_ = nullptr;
        life_.reset();
    }

  private:
    template <typename U>
    friend class Ref;
    T* target_ = nullptr;
    std::weak_ptr<ObjectLife> life_;
};

}  // namespace narik
