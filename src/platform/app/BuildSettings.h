#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace narik {

// Another game the menu may offer, with its store page.
struct LinkedGame {
    std::string title;
    std::string address;
};

// What a build is configured with beyond its code: the version it reports and the outside addresses
// it may reach (a service). Every address is empty unless the build (CMake cache) or the command line
// (`--setting NAME=VALUE`) gives one; an empty address switches its feature off.
struct BuildSettings {
    std::string version;              // as `narik --version` prints it
    std::string versionFileUrl;       // the version check's text file
    std::string storePageUrl;         // where the update button leads
    std::string feedbackDatabaseUrl;  // the cloud database that receives feedback
    std::vector<LinkedGame> otherGames;

    // The build's own values.
    static BuildSettings Defaults();
    // Applies one `NAME=VALUE` override; returns an error line, empty on success. Names:
    // version-url, store-url, feedback-database-url (an http(s) address, or empty to switch it off)
    // and other-game ("Title|address", repeatable).
    std::string Apply(std::string_view assignment);
};

}  // namespace narik
