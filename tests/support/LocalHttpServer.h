#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace narik::test {

// A small HTTP server on 127.0.0.1 for the network tests: it serves a version file and stores the
// cloud database's records as our client writes them (PUT /<path>.json sets the child at <path>).
// Behaviours a real server shows on a bad day can be switched on: failing with 500, storing a record
// and then dropping the connection before the reply.
class LocalHttpServer {
  public:
    // Listens on `port`, or on a free port when 0.
    explicit LocalHttpServer(int port = 0) {
        server_.Get("/version.txt", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            res.status = versionStatus_;
            res.set_content(versionFile_, "text/plain");
        });
        server_.Get("/huge.txt", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(8 * 1024 * 1024, 'x'), "text/plain");
        });
        server_.Get("/huge-chunked.txt", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= 8u * 1024 * 1024) {
                    sink.done();
                    return true;
                }
                const std::string chunk(64 * 1024, 'y');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server_.Put(R"(/(.+)\.json)",
                    [this](const httplib::Request& req, httplib::Response& res) { HandlePut(req, res); });
        port_ = port == 0 ? server_.bind_to_any_port("127.0.0.1")
                          : (server_.bind_to_port("127.0.0.1", port) ? port : -1);
        // Binding already listens, so connections made before the thread runs wait in the queue.
        if (port_ > 0) thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~LocalHttpServer() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    void SetVersionFile(std::string text, int status = 200) {
        std::lock_guard lock(mutex_);
        versionFile_ = std::move(text);
        versionStatus_ = status;
    }
    // The next `count` writes are answered 500 without being stored.
    void FailNextWrites(int count) { failWrites_ = count; }
    // The next `count` writes are stored, then the connection is cut before the reply is complete.
    void DropAfterStoringNextWrites(int count) { dropWrites_ = count; }

    std::map<std::string, std::string> Records() const {
        std::lock_guard lock(mutex_);
        return records_;
    }
    int WritesReceived() const { return writesReceived_; }

  private:
    void HandlePut(const httplib::Request& req, httplib::Response& res) {
        ++writesReceived_;
        if (failWrites_ > 0) {
            --failWrites_;
            res.status = 500;
            return;
        }
        {
            std::lock_guard lock(mutex_);
            records_[req.matches[1]] = req.body;
        }
        if (dropWrites_ > 0) {
            --dropWrites_;
            // The reply promises a body and then ends the connection without it.
            res.set_content_provider(64, "application/json",
                                     [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        res.set_content(req.body, "application/json");
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    std::string versionFile_;
    int versionStatus_ = 200;
    std::map<std::string, std::string> records_;
    std::atomic<int> failWrites_{0};
    std::atomic<int> dropWrites_{0};
    std::atomic<int> writesReceived_{0};
};

// A port on 127.0.0.1 that takes connections and never answers: the kernel completes the handshake
// into the listen queue and nobody ever reads the request.
class SilentPort {
  public:
    SilentPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(fd_, 16) != 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
    }
    ~SilentPort() {
        if (fd_ >= 0) close(fd_);
    }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// A port nothing listens on (taken from the system and released again).
inline int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// Polls `condition` until it holds or `seconds` of real time passed.
template <typename Condition>
bool WaitFor(Condition condition, double seconds = 10.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace narik::test
