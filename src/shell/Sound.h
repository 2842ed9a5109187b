#pragma once

#include <memory>
#include <string>

namespace narik {

class AudioClip;

// One entry of the audio manager's music or effect list: the name other components ask for, and
// the clip it plays.
struct Sound {
    std::string name;
    std::shared_ptr<const AudioClip> clip;
};

}  // namespace narik
