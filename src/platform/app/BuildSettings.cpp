/*
 * Gathers the addresses compiled into a build and lets NAME=VALUE overrides replace them one at a
 * time. Defaults fills the settings from macros, and Apply checks each override before it stores
 * anything, so a refused one leaves the settings as they were. Errors come back as text ready to
 * print.
 */
#include "platform/app/BuildSettings.h"

#include "platform/net/WebAddress.h"

#ifndef NARIK_VERSION_URL
#define NARIK_VERSION_URL ""
#endif
#ifndef NARIK_STORE_URL
#define NARIK_STORE_URL ""
#endif
#ifndef NARIK_FEEDBACK_DATABASE_URL
#define NARIK_FEEDBACK_DATABASE_URL ""
#endif

namespace narik {

namespace {

std::string SetAddress(std::string& field, std::string_view name, std::string_view value) {
    if (!value.empty() && !IsWebAddress(value))
        return "narik: --setting " + std::string(name) + " needs an http(s) address or nothing";
    field = value;
    return {};
}

}  // namespace

BuildSettings BuildSettings::Defaults() {
    BuildSettings settings;
    // Unlike the addresses, the version has no fallback above, so compiling fails where nothing
    // defines it.
    settings.version = NARIK_VERSION;
    settings.versionFileUrl = NARIK_VERSION_URL;
    settings.storePageUrl = NARIK_STORE_URL;
    settings.feedbackDatabaseUrl = NARIK_FEEDBACK_DATABASE_URL;
    return settings;
}

std::string BuildSettings::Apply(std::string_view assignment) {
    // Splits at the first '=', so the value may hold more: "store-url=a?id=7" gives the value
    // "a?id=7".
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) return "narik: --setting needs NAME=VALUE";
    const std::string_view name = assignment.substr(0, equals);
    const std::string_view value = assignment.substr(equals + 1);
    if (name == "version-url") return SetAddress(versionFileUrl, name, value);
    if (name == "store-url") return SetAddress(storePageUrl, name, value);
    if (name == "feedback-database-url") return SetAddress(feedbackDatabaseUrl, name, value);
    if (name == "other-game") {
        // Splits at the last '|', so a title may contain one: "Red|Blue|ADDRESS" has the title
        // "Red|Blue". A bar in first place means an empty title and is refused.
        const std::size_t bar = value.rfind('|');
        if (bar == std::string_view::npos || bar == 0 || !IsWebAddress(value.substr(bar + 1)))
            return "narik: --setting other-game needs \"Title|http(s) address\"";
        otherGames.push_back({std::string(value.substr(0, bar)), std::string(value.substr(bar + 1))});
        return {};
    }
    return "narik: unknown setting '" + std::string(name) + "' (see --help)";
}

}  // namespace narik
