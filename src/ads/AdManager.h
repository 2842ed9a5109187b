#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/SingleInstance.h"

namespace narik {

class AdInterstitial;
class AdRewarded;

// The advert bootstrap, kept across scenes: it starts the advert layer once and, when the layer
// is ready, has both placements load their first advert. The account key is the layer's own
// configuration, a setting of the build that no code here handles.
class AdManager : public Component {
  public:
    static inline AdManager* Instance = nullptr;

    AdRewarded* rewarded = nullptr;
    AdInterstitial* interstitial = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnSdkInitialized();
    SingleInstance claim_;
    std::uint64_t initializedToken_ = 0;
};

}  // namespace narik
