#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace narik {

// Typed multicast event. Handlers run in subscription order; a handler may unsubscribe itself or
// others while the event is being raised.
template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Subscribe(Handler handler) {
        Token token = ++nextToken_;
        handlers_.push_back({token, std::move(handler)});
        return token;
    }
    void Unsubscribe(Token token) {
        for (auto& entry : handlers_)
            if (entry.token == token) entry.token = 0;
        if (raising_ == 0) Compact();
    }
    void Invoke(Args... args) {
        ++raising_;
        for (std::size_t i = 0, n = handlers_.size(); i < n; ++i)
            if (handlers_[i].token != 0) {
                Handler h = handlers_[i].handler;  // the vector may grow during the call
                h(args...);
            }
        if (--raising_ == 0) Compact();
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& e : handlers_) n += e.token != 0;
        return n;
    }
    void Clear() {
        for (auto& e : handlers_) e.token = 0;
        if (raising_ == 0) Compact();
    }

  private:
    struct Entry {
        Token token;
        Handler handler;
    };
    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; });
    }
    std::vector<Entry> handlers_;
    Token nextToken_ = 0;
    int raising_ = 0;
};

}  // namespace narik
