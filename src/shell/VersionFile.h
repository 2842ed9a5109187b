#pragma once

#include <string>
#include <string_view>

namespace narik {

// What a downloaded version file says against the installed version: its first line is the newest
// version, the lines after it the update's details.
struct VersionFileCheck {
    enum class Outcome { Newer, NotNewer, Unparsable };
    Outcome outcome = Outcome::Unparsable;
    std::string details;  // lines 2 onward joined with "\n" (Newer only)
    std::string error;    // why a version could not be read (Unparsable only)
};

VersionFileCheck CompareVersionFile(std::string_view fileText, std::string_view installedVersion);

}  // namespace narik
