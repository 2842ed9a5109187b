#pragma once

namespace narik {

class Engine;

// "IklanTest": the advert objects over a plain backdrop with two buttons, "TombolInterstitial" and
// "TombolRewarded", that ask for each kind of advert, to look at the cards and the overlay.
void RegisterAdTestScene(Engine& engine);

}  // namespace narik
