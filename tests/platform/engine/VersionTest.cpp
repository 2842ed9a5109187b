/*
 * Checks a version number of two to four dotted parts: reading it from text, writing it back,
 * refusing bad text and ordering. A part that was not given stays distinct from a zero, and this
 * shows in the written text, in Build() and in comparisons.
 */
#include <gtest/gtest.h>

#include "platform/engine/Version.h"

namespace narik {
namespace {

TEST(Version, parses_two_to_four_parts_and_writes_them_back) {
    // Writing back must keep the number of parts, so 1.2 may not become 1.2.0. 2147483647 is the
    // largest 32-bit signed value.
    const char* texts[] = {"1.2", "1.2.0", "1.2.3.4", "0.0", "10.20.30", "2147483647.0"};
    for (const char* text : texts) {
        auto version = Version::Parse(text);
        ASSERT_TRUE(version.has_value()) << text;
        EXPECT_EQ(version->ToString(), text);
    }
    auto full = Version::Parse("1.2.3.4");
    EXPECT_EQ(full->Major(), 1);
    EXPECT_EQ(full->Minor(), 2);
    EXPECT_EQ(full->Build(), 3);
    EXPECT_EQ(full->Revision(), 4);
    EXPECT_EQ(Version::Parse("1.2")->Build(), Version::kUndefined);
    EXPECT_EQ(Version::Parse(" 1.3.0\r\n"), Version(1, 3, 0));  // first line of the version file
}

TEST(Version, rejects_malformed_text) {
    // Blanks are refused between parts, though the test above allows them around the whole text.
    // 2147483648 is one past the largest part.
    const char* rejected[] = {"",     "1",   "1.",   ".1",     "1..2", "1.2.3.4.5",    "1.-2", "-1.2",
                              "1.2a", "a.b", "1. 2", "1.2 .3", "+1.2", "2147483648.0", "v1.2"};
    for (const char* text : rejected) EXPECT_FALSE(Version::Parse(text).has_value()) << '"' << text << '"';
}

TEST(Version, orders_as_system_version_with_missing_parts_lowest) {
    // Each entry is strictly below the next.
    const char* ascending[] = {"0.9",   "0.9.9", "0.10",  "1.0",   "1.0.0", "1.0.0.0", "1.0.0.1",
                               "1.0.1", "1.2",   "1.2.0", "1.2.1", "1.10",  "2.0"};
    // Comparing neighbours in pairs checks the whole list. Parts compare as numbers, so 0.9.9
    // comes before 0.10, and a missing part ranks below zero, so 1.0 comes before 1.0.0.
    for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
        Version lower = *Version::Parse(ascending[i]);
        Version higher = *Version::Parse(ascending[i + 1]);
        EXPECT_LT(lower, higher) << ascending[i] << " < " << ascending[i + 1];
        EXPECT_NE(lower, higher);
    }
    EXPECT_EQ(*Version::Parse("1.2.3"), Version(1, 2, 3));
    EXPECT_NE(*Version::Parse("1.2"), *Version::Parse("1.2.0"));
}

}  // namespace
}  // namespace narik
