/*
 * Compares the first line of a version file with the installed version and gathers the remaining
 * lines as details only when the file's version is newer. A result starts out as Unparsable, so
 * the early return for a bad version has only the error to fill in.
 */
#include "shell/VersionFile.h"

#include <optional>
#include <vector>

#include "platform/engine/Format.h"
#include "platform/engine/Version.h"

namespace narik {

namespace {

// Gives at least one piece, an empty one for empty text, which the caller's lines.front() relies
// on. The pieces are views into the given text and must not outlive it.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return lines;
        text.remove_prefix(end + 1);
    }
}

std::string NotAVersion(std::string_view side, std::string_view text) {
    return "the " + std::string(side) + " version \"" + std::string(text.substr(0, 64)) +
           "\" is not two to four dot-separated whole numbers";
}

}  // namespace

VersionFileCheck CompareVersionFile(std::string_view fileText, std::string_view installedVersion) {
    VersionFileCheck check;
    const std::vector<std::string_view> lines = SplitLines(format::TrimWhiteSpace(fileText));
    const std::string_view remoteText = format::TrimWhiteSpace(lines.front());
    const std::string_view localText = format::TrimWhiteSpace(installedVersion);
    const std::optional<Version> remote = Version::Parse(remoteText);
    const std::optional<Version> local = Version::Parse(localText);
    if (!remote || !local) {
        // When neither version can be read, the error names the file's one.
        check.error = !remote ? NotAVersion("newest", remoteText) : NotAVersion("installed", localText);
        return check;
    }
    if (!(*local < *remote)) {
        check.outcome = VersionFileCheck::Outcome::NotNewer;
        return check;
    }
    check.outcome = VersionFileCheck::Outcome::Newer;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // The separator goes between lines only: "2.0", "a", "b" gives "a\nb".
        if (i > 1) check.details += '\n';
        check.details += lines[i];
    }
    return check;
}

}  // namespace narik
