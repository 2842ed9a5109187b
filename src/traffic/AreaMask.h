#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/nav/NavMesh.h"

namespace narik {

// The one-bit mask of a named navigation area (bit number = the area's index). A name that is no
// area gives an empty mask, so every search on it simply finds nothing, and says so in the log
// (without a navigation service there is nothing to search, and nothing to say).
inline int AreaMaskFromName(const NavMesh* nav, std::string_view areaName, std::string_view who) {
    if (!nav) return 0;
    const int area = nav->GetAreaFromName(areaName);
    if (area < 0) {
        Log::Warning(std::string(who) + ": no navigation area named \"" + std::string(areaName) + "\"");
        return 0;
    }
    return 1 << (area % 32);
}

}  // namespace narik
