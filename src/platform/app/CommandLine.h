#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/BuildSettings.h"

namespace narik {

// A button pressed by the command line, as a player would, once real time reaches `atSeconds`.
struct ScriptedPress {
    std::string button;  // the name of an active object with a button
    double atSeconds = 0.0;
};

struct AppOptions {
    bool headless = false;
    double seconds = -1.0;  // game seconds to run; negative runs until the player quits
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;  // empty: the XDG data directory
    // Read-only data made when the game was built (the street's navigation mesh); the command line
    // defaults it to DefaultBakedDataDir(). Empty: none, everything is made at run time.
    std::string bakedDataDir;
    // Build step: write the baked data into this directory, then exit. Empty: play.
    std::string bakeInto;
    std::string scene;  // empty: defaultScene
    std::string defaultScene = "MainMenu";
    std::string screenshot;
    // Print the built scene as one JSON object after its first frame, then quit.
    bool inspect = false;
    std::vector<ScriptedPress> presses;
    bool autopilot = false;  // the driver bot plays the street
    std::string reportFile;  // empty: no run report
    // The world clock's saved time to start from ("18:30:00", "2.07:00:00"), written into the save
    // before the first scene as if the last run had quit then. Empty: the save as it is.
    std::string clock;
    // The build's addresses and version, with the command line's overrides.
    BuildSettings build = BuildSettings::Defaults();
    bool uncapped = false;  // in a window: no frame-rate cap and no vertical sync (benchmarks)
    // The window's size when it opens, in pixels: other screen shapes for screenshots and tries.
    int windowWidth = 1280;
    int windowHeight = 720;
    bool noInternet = false;  // the device reports no internet: no advert is ever shown
    // Frame-clock seconds (real time, 1/60 s a frame headless) after which the process kills itself
    // with SIGKILL before its next frame, as a crash would: nothing is flushed. Negative: never.
    double crashAt = -1.0;
    bool showHelp = false;
    bool showVersion = false;
};

struct CommandLineResult {
    std::optional<AppOptions> options;
    std::string error;  // one line, set when options is empty
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
std::string CommandLineHelp();
// ~/.local/share/narik, or $XDG_DATA_HOME/narik.
std::string DefaultDataDir();
// `data` beside the running executable, where the build puts the baked data, or for an installed game
// (no `data` there) share/narik beside its bin directory; empty when the executable cannot be found.
std::string DefaultBakedDataDir();

}  // namespace narik
