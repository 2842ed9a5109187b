#pragma once

#include <string>
#include <vector>

namespace narik {

// Tuning of the game's own advert provider. Loads take a random time of game time and fail now
// and then, so the game's retries really run; the defaults keep a player's wait to seconds.
struct HouseAdSettings {
    float initializeSeconds = 0.25f;
    float minLoadSeconds = 0.5f;  // game time, drawn from the game's seeded generator
    float maxLoadSeconds = 3.f;
    float loadFailureRate = 0.2f;      // share of loads that end in "no fill"
    float displayFailureRate = 0.02f;  // share of shows that fail to display
    // The device has no internet: reachability says so and every load fails at once.
    bool forceNoInternet = false;
    float closeAfterSeconds = 5.f;  // real time before the close button appears
    float rewardedSeconds = 15.f;   // real time a rewarded advert runs to earn its reward
    // The ad units it serves; a load or show for any other fails.
    std::vector<std::string> adUnitIds;
};

}  // namespace narik
