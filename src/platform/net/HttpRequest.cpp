/*
 * Runs one HTTP call on a worker thread, which fills response_ before its release store to done_
 * publishes it.
 */
#include "platform/net/HttpRequest.h"

namespace narik {

HttpRequest::HttpRequest(HttpCall call) : call_(std::move(call)) {
    worker_ = std::thread([this] {
        response_ = PerformHttpRequest(call_, &cancel_);
        done_.store(true, std::memory_order_release);
    });
}

HttpRequest::~HttpRequest() {
    cancel_.store(true);
    if (worker_.joinable()) worker_.join();
}

}  // namespace narik
