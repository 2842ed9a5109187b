/*
 * Keeps one name per area index in a fixed table and looks it up both ways. An empty string marks
 * an index as unnamed, so empty names are turned away both when setting and when searching.
 */
#include "platform/nav/NavAreas.h"

namespace narik {

NavAreaNames::NavAreaNames() {
    names_[navareas::kWalkable] = "Walkable";
    names_[navareas::kNotWalkable] = "Not Walkable";
    names_[navareas::kJump] = "Jump";
}

bool NavAreaNames::Set(int area, std::string_view name) {
    if (area < navareas::kBuiltInCount || area >= navareas::kMaxAreas || name.empty()) return false;
    // Giving an area the name it already has passes, because the search then returns that same
    // index.
    const int existing = FromName(name);
    if (existing >= 0 && existing != area) return false;
    names_[static_cast<std::size_t>(area)] = std::string(name);
    return true;
}

int NavAreaNames::FromName(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < navareas::kMaxAreas; ++i)
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string_view NavAreaNames::Name(int area) const {
    return area >= 0 && area < navareas::kMaxAreas ? std::string_view(names_[static_cast<std::size_t>(area)])
                                                   : std::string_view{};
}

}  // namespace narik
