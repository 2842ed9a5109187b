#pragma once

namespace narik {

class GameObject;

// A GameObject's layer (0..31, see Layers.h). Reads and assigns like a plain int; a change is told to
// the watcher of the object's transform, so physics re-filters the object's colliders before the next
// step without checking thousands of unchanged objects.
class ObjectLayer {
  public:
    explicit ObjectLayer(GameObject& owner) : owner_(&owner) {}
    // A copy is a plain value that belongs to no object: assigning to it tells nobody.
    ObjectLayer(const ObjectLayer& other) : value_(other.value_) {}
    ObjectLayer& operator=(const ObjectLayer& other) { return *this = other.value_; }
    ObjectLayer& operator=(int value);

    operator int() const { return value_; }

  private:
    int value_ = 0;
    GameObject* owner_ = nullptr;
};

}  // namespace narik
