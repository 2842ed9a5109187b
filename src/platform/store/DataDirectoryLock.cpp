#include "platform/store/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace narik {

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::Acquire(const std::filesystem::path& directory,
                                                              Outcome& outcome) {
    outcome = Outcome::Unavailable;
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    // The directory rather than a file in it: a read-only directory can be locked as well, and no
    // lock file is ever left behind.
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        outcome = errno == EWOULDBLOCK ? Outcome::InUse : Outcome::Unavailable;
        ::close(descriptor);
        return nullptr;
    }
    outcome = Outcome::Held;
    return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(descriptor));
}

DataDirectoryLock::~DataDirectoryLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace narik
