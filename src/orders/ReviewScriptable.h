#pragma once

#include <string>
#include <vector>

namespace narik {

// The review texts a customer may give for one number of stars; the order manager holds five of
// them, entry k - 1 for a rating of k.
struct ReviewScriptable {
    std::vector<std::string> review;
};

}  // namespace narik
