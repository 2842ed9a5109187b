#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace narik::test {

// Runs `body` as an ordinary player would be: permission bits bind it. Under root (a CI machine,
// a container) it runs in a child process that has become the unprivileged user "nobody", after
// `directory` was handed to that user; otherwise it runs right here. `body` returns what went wrong,
// empty when nothing did.
inline std::string RunAsPlayer(const std::filesystem::path& directory,
                               const std::function<std::string()>& body) {
    if (::geteuid() != 0) return body();
    constexpr uid_t kNobody = 65534;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory, ec))
        if (::chown(entry.path().c_str(), kNobody, kNobody) != 0)
            return "cannot hand over " + entry.path().string();
    if (::chown(directory.c_str(), kNobody, kNobody) != 0) return "cannot hand over " + directory.string();
    // nobody must be able to reach the directory through its parents.
    std::filesystem::permissions(directory.parent_path(), std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add, ec);
    int channel[2];
    if (::pipe(channel) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string failure;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            failure = "cannot become nobody";
        else
            failure = body();
        const ssize_t written = ::write(channel[1], failure.data(), failure.size());
        ::_exit(written == static_cast<ssize_t>(failure.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string failure;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        failure.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        failure += " (the player's process did not end cleanly)";
    return failure;
}

}  // namespace narik::test
