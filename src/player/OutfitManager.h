#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/SingleInstance.h"

namespace narik {

// The outfit the player chose in the wardrobe: one index per category, kept once across scenes
// and on the device, all four together.
class OutfitManager : public Component {
  public:
    static inline OutfitManager* Instance = nullptr;
    std::int32_t currentHelmetIndex = 0;
    std::int32_t currentBajuIndex = 0;
    std::int32_t currentCelanaIndex = 0;
    std::int32_t currentSepatuIndex = 0;

    // Reads the four indices; a missing one is option 0.
    void LoadOutfit();
    // Sets the four indices, writes every one of them and flushes the store.
    void SaveOutfit(int helmetIndex, int bajuIndex, int celanaIndex, int sepatuIndex);

    void Awake() override;
    void OnDestroy() override;

  private:
    SingleInstance claim_;
};

}  // namespace narik
