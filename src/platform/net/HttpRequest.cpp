#include "platform/net/HttpRequest.h"

namespace narik {

HttpRequest::HttpRequest(HttpRequestSpec spec) : spec_(std::move(spec)) {
    worker_ = std::thread([this] {
        response_ = PerformHttpRequest(spec_, &cancel_);
        done_.store(true, std::memory_order_release);
    });
}

HttpRequest::~HttpRequest() {
    cancel_.store(true);
    if (worker_.joinable()) worker_.join();
}

}  // namespace narik
