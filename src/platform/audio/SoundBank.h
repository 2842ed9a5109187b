#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace narik {

class AudioClip;
class Engine;

// The game's sounds by name. The clip names are those the scene's sound lists use: "Engine",
// "Footstep", "ButtonClick", "Notif", "GetMoney", "FemalePay", "MalePay", "FemaleHit", "MaleHit",
// "CarHit", "FillBensin", the rain "Hujan" and the music "BGM_1".
class SoundBank {
  public:
    // Synthesises every clip (once per engine) and provides the bank as a service.
    static SoundBank& Install(Engine& engine);

    void Add(std::string name, std::shared_ptr<const AudioClip> clip);   // replaces a clip of that name
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;  // null when unknown
    std::vector<std::string> names() const;
    std::size_t size() const { return clips_.size(); }

  private:
    std::vector<std::pair<std::string, std::shared_ptr<const AudioClip>>> clips_;
};

}  // namespace narik
