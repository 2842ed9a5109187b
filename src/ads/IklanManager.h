#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/SingleInstance.h"

namespace narik {

// A second advert interface, kept across scenes, whose every operation does nothing: the banner
// it would show after each scene load never comes, and its callers' callbacks are not called.
class IklanManager : public Component {
  public:
    static inline IklanManager* instance = nullptr;

    void BannerShowAd() {}
    void InterstitialShowAd(const std::function<void()>& /*onComplete*/) {}
    void RewardedShowAd(const std::function<void()>& /*onComplete*/) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    std::uint64_t sceneLoadedToken_ = 0;
    SingleInstance claim_;
};

}  // namespace narik
