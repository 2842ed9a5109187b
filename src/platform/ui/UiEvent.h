#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace narik {

// The handlers of a widget's event (a button's click, a slider's change). Handlers are added and
// removed while the game runs: one added twice runs twice, and each removal takes away one of
// them. A handler that must be removed later is added with an owner and a name (the owner is the
// component, the name its operation), or removed by the token AddListener returned.
template <typename... Args>
class UiEvent {
  public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token AddListener(Handler handler) { return Add(nullptr, {}, std::move(handler)); }
    Token AddListener(const void* owner, std::string name, Handler handler) {
        return Add(owner, std::move(name), std::move(handler));
    }
    // Removes the most recently added handler with that owner and name; false when there is none.
    bool RemoveListener(const void* owner, std::string_view name) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->token != 0 && it->owner == owner && it->name == name) return Drop(*it);
        return false;
    }
    bool RemoveListener(Token token) {
        for (auto& e : entries_)
            if (e.token == token && token != 0) return Drop(e);
        return false;
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e.token = 0;
        Compact();
    }
    // The names of the handlers added with an owner and a name, in the order they were added (what
    // a button "calls", for the diagnostic log).
    std::vector<std::string> namedListeners() const {
        std::vector<std::string> names;
        for (auto& e : entries_)
            if (e.token != 0 && e.owner && !e.name.empty()) names.push_back(e.name);
        return names;
    }
    int listenerCount() const {
        int n = 0;
        for (auto& e : entries_) n += e.token != 0;
        return n;
    }
    // Runs the handlers in the order they were added; handlers may add or remove handlers (a new
    // one first runs at the next invocation).
    void Invoke(Args... args) {
        ++raising_;
        for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
            if (entries_[i].token == 0) continue;
            Handler h = entries_[i].handler;
            h(args...);
        }
        --raising_;
        Compact();
    }

  private:
    struct Entry {
        Token token;
        const void* owner;
        std::string name;
        Handler handler;
    };
    Token Add(const void* owner, std::string name, Handler handler) {
        Token t = ++next_;
        entries_.push_back({t, owner, std::move(name), std::move(handler)});
        return t;
    }
    bool Drop(Entry& e) {
        e.token = 0;
        Compact();
        return true;
    }
    void Compact() {
        if (raising_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.token == 0; });
    }
    std::vector<Entry> entries_;
    Token next_ = 0;
    int raising_ = 0;
};

}  // namespace narik
