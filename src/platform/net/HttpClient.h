#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace narik {

// How long a request may take and how much it may bring back. The game only ever fetches small texts
// and sends small records, so anything bigger or slower is a fault of the other side, not ours to wait for.
struct HttpLimits {
    double connectTimeoutSeconds = 5.0;
    double totalTimeoutSeconds = 15.0;
    std::size_t maxBodyBytes = 64 * 1024;
};

enum class HttpMethod { Get, Put };

struct HttpCall {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string body;         // sent with Put
    std::string contentType;  // of the body; empty: none
    HttpLimits limits;
};

struct HttpResponse {
    // True only for a finished transfer with a 2xx status and a body within the limit.
    bool ok = false;
    long status = 0;  // 0 when no reply was read
    std::string body;
    // One line saying why `ok` is false ("HTTP 500", "Timeout was reached", ...).
    std::string error;
};

// One blocking HTTP(S) request. Only http and https are spoken (redirects of a GET included, never from
// https down to http); certificates and host names are always checked. `cancel`, when given and set
// from another thread, ends the transfer within a fraction of a second.
HttpResponse PerformHttpRequest(const HttpCall& call, const std::atomic<bool>* cancel = nullptr);

}  // namespace narik
