#include "platform/net/UrlOpener.h"

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/net/WebAddress.h"

namespace narik {

bool UrlOpener::Open(std::string_view address) {
    if (!IsWebAddress(address)) {
        Log::Warning("Refused to open an address that is not http(s): \"" +
                     std::string(address.substr(0, 200)) + "\"");
        return false;
    }
    return Launch(std::string(address));
}

namespace {

// In the forked child only async-signal-safe calls are allowed: close the game's files (its saves,
// its window) so the browser inherits none, start the opener in a grandchild and leave at once, so
// the opener is adopted by init and never lingers as our zombie.
[[noreturn]] void RunDetached(const char* program, char* const* argv) {
    syscall(SYS_close_range, 3u, ~0u, 0u);
    setsid();
    const pid_t grandchild = fork();
    if (grandchild == 0) {
        execvp(program, argv);
        _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
}

}  // namespace

bool DesktopUrlOpener::Launch(const std::string& address) {
    // Everything the child needs is made before fork: allocating after it is not safe.
    std::string program = program_;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    const pid_t child = fork();
    if (child < 0) {
        Log::Error(std::string("Could not start ") + program_ + ": " + std::strerror(errno));
        return false;
    }
    if (child == 0) RunDetached(program.c_str(), argv);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Error("Could not start " + program_ + " to open " + address);
        return false;
    }
    Log::Info("Opened " + address + " with " + program_);
    return true;
}

}  // namespace narik
