#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace narik {

class AdMediation;

// What the interstitial and the rewarded placement share: showing with a completion callback
// (true once an advert was shown and closed, false when none could be shown), the capped load
// back-off and the finish after the advert went away.
class AdPlacement : public Component {
  public:
    using Completion = std::function<void(bool)>;

    // Seconds before the next load after `attempt` failures in a row: 2, 4, 8, 16, 32, then 64.
    static float RetryDelaySeconds(int attempt);
    bool hasPendingCallback() const { return static_cast<bool>(onAdCompleteCallback); }

    void OnDestroy() override;

  protected:
    AdPlacement() = default;

    AdMediation* mediation() const;
    virtual bool AdvertReady() const = 0;
    virtual void LoadAdvert() = 0;
    virtual void ShowLoadedAdvert() = 0;

    // The show algorithm: no internet answers false at once; otherwise the overlay opens and the
    // advert is shown if ready, else the caller hears false and a new load starts.
    void ShowAdvert(const Completion& callback, const char* readyLine, const char* notReadyLine);
    // Counts the failure and calls the named load again after the back-off.
    void RetryLoad(int& retryAttempt, const char* loadOperation);
    // The advert went away (closed, or it could not be shown): the overlay closes, the next advert
    // starts loading and the caller hears the result once.
    void Finish(bool shown);

    // Keeps the subscription, so the placement lets go of the layer's events when it goes.
    template <typename... Args, typename F>
    void Listen(Event<Args...>& event, F&& handler) {
        const std::uint64_t token = event.Subscribe(std::forward<F>(handler));
        unsubscribe_.push_back([&event, token] { event.Unsubscribe(token); });
    }

  private:
    Completion onAdCompleteCallback;
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace narik
