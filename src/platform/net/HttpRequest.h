#pragma once

#include <atomic>
#include <thread>

#include "platform/net/HttpClient.h"

namespace narik {

// A request running on a thread of its own, so the frame loop never waits on the network; a routine
// polls Done() between frames. Dropping the request cancels the transfer and waits for its thread,
// which the cancel check ends within a fraction of a second.
class HttpRequest {
  public:
    // Starts the transfer at once.
    explicit HttpRequest(HttpCall call);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool Done() const { return done_.load(std::memory_order_acquire); }
    // Valid once Done() is true.
    const HttpResponse& Response() const { return response_; }

  private:
    HttpCall call_;
    HttpResponse response_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    std::thread worker_;
};

}  // namespace narik
