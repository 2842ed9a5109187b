#pragma once

#include <functional>

namespace narik {

// An action that runs once until it is reset: marks the first frame of a leg of the route.
class SekaliJalan {
  public:
    explicit SekaliJalan(std::function<void()> action);

    void Run();
    void Reset() { hasRun = false; }
    bool HasRun() const { return hasRun; }

  private:
    bool hasRun = false;
    std::function<void()> action;
};

}  // namespace narik
