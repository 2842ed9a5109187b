#pragma once

#include <functional>

#include "platform/ads/AdTypes.h"

namespace narik {

// What a house advert on screen looks like at this moment.
struct HouseAdScreen {
    AdFormat format = AdFormat::Interstitial;
    int card = 0;                // which of the view's cards
    int secondsToClose = 0;      // the count-down before the close button; 0 shows the button
    int secondsToReward = 0;     // rewarded adverts: time left to earn the reward
    float rewardProgress = 0.f;  // rewarded adverts: share of the advert watched, 0..1
    bool rewardEarned = false;   // rewarded adverts: watched to the end
};

// The player's taps on a card.
struct HouseAdTaps {
    std::function<void()> close;  // the close button
    std::function<void()> card;   // anywhere else on the card
};

// Draws the house adverts: full-screen cards over everything, taking every touch. The provider
// owns the timing; the view draws what it is told and passes the taps back.
class HouseAdView {
  public:
    virtual ~HouseAdView() = default;
    virtual int CardCount() const = 0;
    // Puts a card up; false when it cannot (nothing to draw on).
    virtual bool Open(const HouseAdScreen& screen, HouseAdTaps taps) = 0;
    virtual void Refresh(const HouseAdScreen& screen) = 0;
    virtual void Close() = 0;
};

}  // namespace narik
