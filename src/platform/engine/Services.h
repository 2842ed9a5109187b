#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace narik {

// The engine's services (physics world, navigation, renderer, audio, input, store), looked up by
// type. The app provides them at start-up, so tests and headless runs pick the implementation.
class Services {
  public:
    Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
    ~Services() { Clear(); }

    // Takes ownership; replaces an earlier service of the same type.
    template <typename T>
    T& Provide(std::unique_ptr<T> service) {
        T& ref = *service;
        Remove<T>();
        std::shared_ptr<void> holder = std::shared_ptr<T>(std::move(service));
        index_[typeid(T)] = order_.size();
        order_.push_back({typeid(T), std::move(holder)});
        return ref;
    }
    template <typename T>
    T* Get() const {
        auto it = index_.find(typeid(T));
        return it == index_.end() ? nullptr : static_cast<T*>(order_[it->second].service.get());
    }
    template <typename T>
    void Remove() {
        auto it = index_.find(typeid(T));
        if (it == index_.end()) return;
        order_[it->second].service.reset();
        index_.erase(it);
    }
    // Destroys in reverse order of provision: later services may depend on earlier ones.
    void Clear() {
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) it->service.reset();
        order_.clear();
        index_.clear();
    }

  private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> service;
    };
    std::vector<Entry> order_;
    std::unordered_map<std::type_index, std::size_t> index_;
};

}  // namespace narik
