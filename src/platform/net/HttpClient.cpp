/*
 * Performs one blocking HTTP request with libcurl and turns each outcome into an HttpResponse.
 * PerformHttpRequest sets up a fresh handle per call, and ConfigureSafety applies the protocol,
 * certificate, time and size rules. While curl_easy_perform runs, libcurl calls AppendBody and
 * CheckCancel, which share a Transfer on the caller's stack; either can end the transfer, and
 * DescribeFailure then words the reason.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>
#include <string_view>

namespace narik {

namespace {

constexpr long kMaxRedirects = 5;

// Requests may start on several threads at once; call_once makes the others wait until libcurl's
// global set-up has finished.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::string body;
    std::size_t limit = 0;
    bool overLimit = false;
    const std::atomic<bool>* cancel = nullptr;
};

// libcurl hands over the body in pieces and treats a return value other than the piece's size as
// an error. With a limit of 65536 and 60000 bytes held, a piece of 16384 is refused whole; a body
// of exactly 65536 passes.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.limit) {
        transfer.overLimit = true;
        return 0;  // curl ends the transfer with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// A non-zero result makes libcurl stop with CURLE_ABORTED_BY_CALLBACK.
int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<Transfer*>(user);
    return transfer.cancel && transfer.cancel->load() ? 1 : 0;
}

// 2.5 s becomes 2500. Zero, negative and sub-millisecond values become 0, which libcurl takes as
// no total limit, or as its own default for connecting.
long Milliseconds(double seconds) { return seconds > 0 ? static_cast<long>(seconds * 1000.0) : 0; }

bool StartsWithHttps(std::string_view url) {
    constexpr std::string_view kHttps = "https://";
    if (url.size() < kHttps.size()) return false;
    for (std::size_t i = 0; i < kHttps.size(); ++i)
        if (static_cast<char>(std::tolower(static_cast<unsigned char>(url[i]))) != kHttps[i]) return false;
    return true;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

void ConfigureSafety(CURL* curl, const HttpCall& call) {
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for time-outs, which doesn't work with requests on worker
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(call.limits.connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milliseconds(call.limits.totalTimeoutSeconds));
    // Ends the transfer early when the server announces too large a size; AppendBody catches
    // replies that announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(call.limits.maxBodyBytes));
    // A PUT is not redirected: a 3xx reply comes back as a failure with that status.
    if (call.method == HttpMethod::Get) {
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR,
                         StartsWithHttps(call.url) ? "https" : "http,https");
    }
}

std::string DescribeFailure(CURLcode code, const char* errorBuffer, const Transfer& transfer,
                            const HttpCall& call) {
    // Tested first, because a stop by AppendBody reaches here as a plain write error that would
    // hide the real cause.
    if (transfer.overLimit || code == CURLE_FILESIZE_EXCEEDED)
        return "the reply is larger than " + std::to_string(call.limits.maxBodyBytes) + " bytes";
    if (code == CURLE_ABORTED_BY_CALLBACK) return "cancelled";
    if (errorBuffer[0] != '\0') return errorBuffer;
    return curl_easy_strerror(code);
}

}  // namespace

HttpResponse PerformHttpRequest(const HttpCall& call, const std::atomic<bool>* cancel) {
    InitialiseCurlOnce();
    HttpResponse response;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        response.error = "no HTTP client available";
        return response;
    }
    Transfer transfer;
    transfer.limit = call.limits.maxBodyBytes;
    transfer.cancel = cancel;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, call.url.c_str());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    ConfigureSafety(handle, call);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    std::unique_ptr<curl_slist, HeaderListDeleter> headers;
    if (call.method == HttpMethod::Put) {
        // POSTFIELDS below makes the request a POST; this changes only the verb that is sent.
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "PUT");
        // libcurl keeps this pointer without copying, so call.body must stay unchanged until the
        // transfer ends. The explicit size lets a body contain zero bytes.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, call.body.c_str());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call.body.size()));
        if (!call.contentType.empty()) {
            const std::string header = "Content-Type: " + call.contentType;
            // The list must outlive curl_easy_perform, so its owner is declared outside this
            // block.
            headers.reset(curl_slist_append(nullptr, header.c_str()));
            curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
        }
    }
    const CURLcode code = curl_easy_perform(handle);
    // Read before the result is checked, so a transfer that broke off after the headers still
    // reports its status.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    if (code != CURLE_OK) {
        response.error = DescribeFailure(code, errorBuffer, transfer, call);
        return response;
    }
    // Moved before the status check, so the caller can also read the body of an error reply such
    // as a 404.
    response.body = std::move(transfer.body);
    if (response.status < 200 || response.status >= 300) {
        response.error = "HTTP " + std::to_string(response.status);
        return response;
    }
    response.ok = true;
    return response;
}

}  // namespace narik
