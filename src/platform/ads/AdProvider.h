#pragma once

#include <string>

#include "platform/ads/AdTypes.h"

namespace narik {

class AdMediation;

// A source of adverts behind the mediation layer. It may answer from any thread and at any time
// later: everything it reports goes through the mediation's Report* calls, which hand it to the
// game on the main thread.
class AdProvider {
  public:
    virtual ~AdProvider() = default;

    // Called once when the mediation is installed, before anything else.
    virtual void Attach(AdMediation& mediation) = 0;
    // Starts the provider; it answers with AdMediation::ReportInitialized.
    virtual void Initialize() = 0;
    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
    virtual void Show(AdFormat format, const std::string& adUnitId) = 0;
    virtual NetworkReachability Reachability() const = 0;
};

}  // namespace narik
