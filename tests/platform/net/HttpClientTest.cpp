#include <gtest/gtest.h>

#include <chrono>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

namespace narik {
namespace {

using test::LocalHttpServer;

HttpCall GetCall(const std::string& url, HttpLimits limits = {}) {
    HttpCall call;
    call.url = url;
    call.limits = limits;
    return call;
}

HttpResponse Get(const std::string& url, HttpLimits limits = {}) {
    return PerformHttpRequest(GetCall(url, limits));
}

TEST(HttpClient, a_get_brings_back_the_text_the_server_sends) {
    LocalHttpServer server;
    ASSERT_TRUE(server.running());
    server.SetVersionFile("1.0.4\nPerbaikan rem\n");
    HttpResponse response = Get(server.Url("/version.txt"));
    EXPECT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "1.0.4\nPerbaikan rem\n");
    EXPECT_EQ(response.error, "");
}

TEST(HttpClient, an_http_error_status_is_a_failure_named_by_its_code) {
    LocalHttpServer server;
    server.SetVersionFile("1.0.4", 500);
    HttpResponse response = Get(server.Url("/version.txt"));
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.error, "HTTP 500");
    EXPECT_EQ(Get(server.Url("/missing.txt")).error, "HTTP 404");
}

TEST(HttpClient, a_server_that_never_answers_ends_at_the_total_timeout) {
    test::SilentPort silent;
    const auto start = std::chrono::steady_clock::now();
    HttpResponse response =
        Get(silent.Url("/version.txt"),
            {.connectTimeoutSeconds = 2.0, .totalTimeoutSeconds = 0.5, .maxBodyBytes = 1024});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(response.ok);
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
    EXPECT_GE(seconds, 0.45);
    EXPECT_LT(seconds, 5.0);
}

TEST(HttpClient, a_body_over_the_limit_is_refused_with_or_without_a_length) {
    LocalHttpServer server;
    for (const char* path : {"/huge.txt", "/huge-chunked.txt"}) {
        HttpResponse response =
            Get(server.Url(path),
                {.connectTimeoutSeconds = 5, .totalTimeoutSeconds = 15, .maxBodyBytes = 64 * 1024});
        EXPECT_FALSE(response.ok) << path;
        EXPECT_EQ(response.error, "the reply is larger than 65536 bytes") << path;
        EXPECT_EQ(response.body, "") << path;
    }
}

TEST(HttpClient, only_http_and_https_are_spoken) {
    for (const char* url :
         {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/x", "dict://x"}) {
        HttpResponse response = Get(url);
        EXPECT_FALSE(response.ok) << url;
        EXPECT_EQ(response.body, "") << url;
        EXPECT_NE(response.error, "") << url;
    }
}

TEST(HttpClient, nobody_listening_is_a_failure_with_a_reason) {
    HttpResponse response = Get("http://127.0.0.1:" + std::to_string(test::FreePort()) + "/version.txt");
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error, "");
}

// An HTTPS server on 127.0.0.1 with a certificate made on the spot, signed by nobody the system trusts.
struct SelfSignedServer {
    test::TempDir dir{"narik-tls"};
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = -1;

    SelfSignedServer() {
        const std::string key = (dir.Path() / "key.pem").string();
        const std::string cert = (dir.Path() / "cert.pem").string();
        const std::string make =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout " +
            key + " -out " + cert + " >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) return;
        server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
        if (!server->is_valid()) return;
        server->Get("/version.txt", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("9.9.9", "text/plain");
        });
        port = server->bind_to_any_port("127.0.0.1");
        if (port > 0) thread = std::thread([this] { server->listen_after_bind(); });
    }
    ~SelfSignedServer() {
        if (server) server->stop();
        if (thread.joinable()) thread.join();
    }
};

TEST(HttpClient, an_https_server_whose_certificate_nobody_vouches_for_is_refused) {
    SelfSignedServer tls;
    ASSERT_GT(tls.port, 0) << "could not start the local HTTPS server";
    HttpResponse response = Get("https://127.0.0.1:" + std::to_string(tls.port) + "/version.txt");
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.body, "");
    EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
}

TEST(HttpRequest, runs_beside_the_caller_and_can_be_dropped_while_waiting) {
    LocalHttpServer server;
    server.SetVersionFile("2.0");
    HttpRequest request(GetCall(server.Url("/version.txt")));
    ASSERT_TRUE(test::WaitFor([&] { return request.Done(); }));
    EXPECT_EQ(request.Response().body, "2.0");

    // A request to a silent server with a long timeout is cancelled, not waited out.
    test::SilentPort silent;
    const auto start = std::chrono::steady_clock::now();
    {
        HttpRequest stuck(
            GetCall(silent.Url("/version.txt"),
                    {.connectTimeoutSeconds = 30, .totalTimeoutSeconds = 30, .maxBodyBytes = 1024}));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(stuck.Done());
    }
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.0);
}

}  // namespace
}  // namespace narik
