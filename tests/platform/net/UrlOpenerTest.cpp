#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/engine/Log.h"
#include "platform/net/UrlOpener.h"
#include "platform/net/WebAddress.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/TempDir.h"

namespace narik {
namespace {

TEST(UrlOpener, anything_but_an_http_or_https_address_is_refused_with_a_log_line) {
    const char* refused[] = {"",
                             "file:///etc/passwd",
                             "ftp://example.com/game",
                             "javascript:alert(1)",
                             "mailto:narik@example.com",
                             "market://details?id=narik",
                             "/usr/bin/xterm",
                             "https://",
                             "http:///path",
                             "https://example.com/a b",
                             "https://example.com/\"; rm -rf ~",
                             "https://example.com/\nsecond",
                             "--help",
                             "xdg-open https://example.com"};
    for (const char* address : refused) {
        test::RecordingUrlOpener opener;
        LogCapture log;
        EXPECT_FALSE(opener.Open(address)) << address;
        EXPECT_TRUE(opener.opened().empty()) << address;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Refused to open")) << address;
    }
}

TEST(UrlOpener, web_addresses_are_handed_over_unchanged) {
    test::RecordingUrlOpener opener;
    for (const char* address : {"https://example.com/narik?ref=menu&v=1.0.4", "HTTP://EXAMPLE.COM",
                                "http://127.0.0.1:8080/store#top"})
        EXPECT_TRUE(opener.Open(address)) << address;
    EXPECT_EQ(opener.opened(),
              (std::vector<std::string>{"https://example.com/narik?ref=menu&v=1.0.4", "HTTP://EXAMPLE.COM",
                                        "http://127.0.0.1:8080/store#top"}));
}

TEST(DesktopUrlOpener, starts_the_opener_with_the_address_as_its_one_argument_and_no_shell) {
    test::TempDir dir;
    const auto script = dir.Path() / "opener.sh";
    const auto out = dir.Path() / "args.txt";
    const auto marker = dir.Path() / "pwned";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > '" << out.string() << ".tmp'\nmv '"
                          << out.string() << ".tmp' '" << out.string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // Were it ever given to a shell, the $(...) part would make the marker file.
    const std::string address = "https://example.com/p?a=1&b=$(touch${IFS}" + marker.string() + ")";
    ASSERT_TRUE(IsWebAddress(address));
    DesktopUrlOpener opener(script.string());
    ASSERT_TRUE(opener.Open(address));
    ASSERT_TRUE(test::WaitFor([&] { return std::filesystem::exists(out); }));
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "1\n" + address);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

}  // namespace
}  // namespace narik
