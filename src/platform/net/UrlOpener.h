#pragma once

#include <string>
#include <string_view>

namespace narik {

// Opens a web address in the device's browser or store (a service). Only http and https addresses
// are opened; anything else is refused with a log line, so a setting or a scene can never make the
// game launch a local file or another program.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // True when the address was handed to the desktop.
    bool Open(std::string_view address);

  protected:
    // Hands a checked address over; false when that failed.
    virtual bool Launch(const std::string& address) = 0;
};

// The desktop's opener (xdg-open), started directly with the address as its one argument, never
// through a shell. It runs detached, so a slow browser start never holds up a frame.
class DesktopUrlOpener : public UrlOpener {
  public:
    explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

  protected:
    bool Launch(const std::string& address) override;

  private:
    std::string program_;
};

}  // namespace narik
