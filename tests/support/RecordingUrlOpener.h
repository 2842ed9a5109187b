#pragma once

#include <string>
#include <vector>

#include "platform/net/UrlOpener.h"

namespace narik::test {

// Keeps the addresses that passed the opener's check instead of starting a browser.
class RecordingUrlOpener : public UrlOpener {
  public:
    const std::vector<std::string>& opened() const { return opened_; }

  protected:
    bool Launch(const std::string& address) override {
        opened_.push_back(address);
        return true;
    }

  private:
    std::vector<std::string> opened_;
};

}  // namespace narik::test
