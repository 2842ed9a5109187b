#pragma once

#include <string>

namespace narik {

// One player's feedback as it is sent: a name and a suggestion, exactly as typed.
struct DataFeedback {
    std::string name;
    std::string feedback;

    // {"name":"…","feedback":"…"}: these two members in this order, compact, standard JSON escaping.
    std::string ToJson() const;
};

}  // namespace narik
