#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/HouseAdView.h"
#include "platform/math/Vec.h"
#include "platform/ui/Icons.h"

namespace narik {

class Engine;

// One of the game's own advert cards: a made-up local product or service.
struct HouseAdCard {
    std::string brand;
    std::string tagline;
    std::string body;
    std::string callToAction;
    const char* icon = icons::kIconInfo;
    Color background;
    Color accent;
};

// The cards that come with the game.
const std::vector<HouseAdCard>& HouseAdCards();

// The card's canvas while one is on screen.
inline constexpr const char* kHouseAdCanvas = "IklanRumah";
// Button names on a card, for scripted runs and the autopilot.
inline constexpr const char* kHouseAdCloseButton = "TutupIklan";
inline constexpr const char* kHouseAdCardButton = "KlikIklan";
// Above every other canvas, the advert overlay's too.
inline constexpr int kHouseAdCanvasOrder = 2000;

// Draws the house adverts full screen with the game's widgets.
std::unique_ptr<HouseAdView> MakeHouseAdCardView(Engine& engine);
// Gives the engine's house advert provider (when that is what serves adverts) the game's cards.
void AttachHouseAdCards(Engine& engine);

}  // namespace narik
