#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace narik {

// An application version "major.minor[.build[.revision]]", ordered as .NET's System.Version: a part
// that is not given counts as -1, so 1.2 < 1.2.0 < 1.2.1 and 1.2 != 1.2.0.
class Version {
  public:
    static constexpr int kUndefined = -1;

    constexpr Version(int major, int minor, int build = kUndefined, int revision = kUndefined)
        : major_(major), minor_(minor), build_(build), revision_(revision) {}

    // Two to four non-negative decimal parts separated by dots; surrounding white space (a version
    // file's "\r\n") is ignored. Anything else, or a part beyond the int range, gives nullopt.
    static std::optional<Version> Parse(std::string_view text);

    constexpr int Major() const { return major_; }
    constexpr int Minor() const { return minor_; }
    constexpr int Build() const { return build_; }
    constexpr int Revision() const { return revision_; }

    // The parts that are defined, joined by dots: "1.2", "1.2.0", "1.2.3.4".
    std::string ToString() const;

    friend constexpr auto operator<=>(const Version&, const Version&) = default;

  private:
    int major_;
    int minor_;
    int build_;
    int revision_;
};

}  // namespace narik
