#pragma once

#include <filesystem>
#include <memory>

namespace narik {

// Claims the game's data directory for this process alone, so that a second copy of the game on the
// same saves cannot write over the first one's rides. The claim is an advisory lock on the directory
// itself: it lasts as long as the object, and the kernel drops it when the process ends in any way,
// a crash or kill -9 included, so a stale claim never locks the player out.
class DataDirectoryLock {
  public:
    enum class Outcome {
        Held,         // this process has the directory
        InUse,        // another process holds it
        Unavailable,  // the directory cannot be opened or locked (it is then not guarded)
    };

    // Creates the directory when it is missing. Null unless the outcome is Held.
    static std::unique_ptr<DataDirectoryLock> Acquire(const std::filesystem::path& directory,
                                                      Outcome& outcome);

    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  private:
    explicit DataDirectoryLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_ = -1;
};

}  // namespace narik
