/*
 * Turns the argument list into AppOptions or a single error line, and supplies the default
 * directories. Small parsers check each value in full, so trailing characters are errors and not
 * ignored. ParseCommandLine starts from the defaults, applies the arguments from left to right and
 * stops at the first bad one. Directories still empty at the end are filled in from the
 * environment and the executable's place.
 */
#include "platform/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/engine/TimeSpan.h"

namespace narik {

namespace {

// Accepts the text only if from_chars consumed all of it, so "1.5s" and "" fail. from_chars also
// reads "inf" and "nan", which isfinite turns away. A refused value such as "-1" may already be in
// `out`, so callers must not use it after false.
bool ParseSeconds(const std::string& text, double& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc{} && ptr == end && std::isfinite(out) && out >= 0.0;
}

// The unsigned type makes from_chars reject a minus sign, and a number beyond 64 bits fails as out
// of range instead of wrapping.
bool ParseSeed(const std::string& text, std::uint64_t& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc{} && ptr == end && !text.empty();
}

// "WIDTHxHEIGHT", each side within what a screen has.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    constexpr int kSmallest = 320, kLargest = 7680;
    // Splits at the first 'x'. In "1280x720x2" the second part is "720x2", which is not consumed
    // to its end, so the whole size is refused.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto side = [](std::string_view part, int& out) {
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return ec == std::errc{} && ptr == part.data() + part.size() && !part.empty() && out >= kSmallest &&
               out <= kLargest;
    };
    // Both sides are parsed into locals first, so a bad height does not leave a new width behind
    // in the caller's options.
    int w = 0, h = 0;
    if (!side(std::string_view(text).substr(0, x), w) || !side(std::string_view(text).substr(x + 1), h))
        return false;
    width = w;
    height = h;
    return true;
}

bool ParsePress(const std::string& text, ScriptedPress& out) {
    std::size_t at = text.rfind('@');
    if (at == std::string::npos || at == 0) return false;
    out.button = text.substr(0, at);
    return ParseSeconds(text.substr(at + 1), out.atSeconds);
}

}  // namespace

// A variable that is set but empty counts as unset. With neither variable the result is relative,
// so it depends on the directory the game was started from.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/narik";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/narik";
    return ".narik";
}

#ifndef NARIK_DATA_FROM_BINARY
#define NARIK_DATA_FROM_BINARY "../share/narik"
#endif

std::string DefaultBakedDataDir() {
    std::error_code ec;
    // This link names the running binary itself, whatever the current directory or the way it was
    // called.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || executable.empty()) return {};
    // A build keeps it in `data` beside the binary; an installed game under share/narik.
    const std::filesystem::path beside = executable.parent_path() / "data";
    // The path is tidied as text only: with the default macro, a binary in /usr/bin gives
    // /usr/share/narik.
    const std::filesystem::path installed =
        (executable.parent_path() / NARIK_DATA_FROM_BINARY).lexically_normal();
    // The directory beside the binary wins when both exist. It is also the answer when neither
    // does, so a caller must expect a path that may not exist.
    if (!std::filesystem::is_directory(beside, ec) && std::filesystem::is_directory(installed, ec))
        return installed.string();
    return beside.string();
}

// Built anew on each call, because the default data directory shown comes from the current
// environment. The option list is separate from the parser's and has to be kept in step with it by
// hand.
std::string CommandLineHelp() {
    return "Usage: narik [options]\n"
           "  --help              show this help and exit\n"
           "  --version           print the version and exit\n"
           "  --headless          no window: null renderer and audio, fixed 1/60 s frames, as fast as "
           "possible\n"
           "  --seconds S         run S seconds of game time, then quit as a player quits\n"
           "  --seed N            seed of the game's random generator (repeatable runs)\n"
           "  --data-dir DIR      where saves live (default: " +
           DefaultDataDir() +
           ")\n"
           "  --baked-data DIR    read-only data made when the game was built (default: data beside the\n"
           "                      executable); a directory without it makes everything at start-up\n"
           "  --bake DIR          write the baked data into DIR and exit (a build step)\n"
           "  --scene NAME        start straight in a scene\n"
           "  --screenshot FILE   write a PNG of the last frame when the run ends\n"
           "  --inspect           print the built scene as JSON after its first frame, then quit\n"
           "  --press NAME@S      press the button named NAME once S seconds of real time passed and it is "
           "on\n"
           "                      screen (repeatable)\n"
           "  --autopilot         the driver bot plays: goes online, takes every order and rides it\n"
           "  --report FILE       write the run's figures as one JSON object when the run ends\n"
           "  --setting NAME=VALUE  override a setting of the build (repeatable): version-url, store-url,\n"
           "                      feedback-database-url (an http(s) address; empty switches it off),\n"
           "                      other-game (\"Title|address\", a game the menu offers)\n"
           "  --uncapped          in a window: no frame-rate cap and no vertical sync\n"
           "  --window WxH        open the window at W by H pixels (default 1280x720)\n"
           "  --clock TIME        start the world clock at TIME ([d.]hh:mm:ss, e.g. 18:30:00 or "
           "2.07:00:00),\n"
           "                      saved into the data directory as if the last run had quit then\n"
           "  --no-internet       the device reports no internet, so no advert is ever shown\n"
           "  --crash-at S        kill the process (SIGKILL, nothing saved on the way out) once S seconds "
           "of\n"
           "                      frames have run, to try what a crash leaves of the save\n";
}

// A repeated option overwrites the earlier one, except that presses and other games add up. --help
// and --version only set flags and parsing goes on, so "--help --bogus" still fails. The caller
// gets options or an error, not both.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    AppOptions o;
    auto fail = [](std::string message) { return CommandLineResult{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves the loop past it: "--scene
        // --headless" asks for a scene called "--headless". False means the option was the last
        // argument.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.showHelp = true;
        } else if (a == "--version") {
            o.showVersion = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds") {
            // Only numbers from 0 up pass, so the negative default, meaning no limit, remains just
            // when the option is not given.
            if (!value(v) || !ParseSeconds(v, o.seconds))
                return fail("narik: --seconds needs a number of seconds >= 0");
        } else if (a == "--seed") {
            if (!value(v) || !ParseSeed(v, o.seed)) return fail("narik: --seed needs a whole number >= 0");
            // Lets App tell a given seed of 0 from no seed.
            o.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("narik: --data-dir needs a directory");
        } else if (a == "--baked-data") {
            if (!value(o.bakedDataDir) || o.bakedDataDir.empty())
                return fail("narik: --baked-data needs a directory");
        } else if (a == "--bake") {
            if (!value(o.bakeInto) || o.bakeInto.empty()) return fail("narik: --bake needs a directory");
        } else if (a == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return fail("narik: --scene needs a scene name");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty())
                return fail("narik: --screenshot needs a file name");
        } else if (a == "--inspect") {
            o.inspect = true;
        } else if (a == "--press") {
            ScriptedPress press;
            if (!value(v) || !ParsePress(v, press)) return fail("narik: --press needs NAME@SECONDS");
            o.presses.push_back(press);
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--uncapped") {
            o.uncapped = true;
        } else if (a == "--window") {
            if (!value(v) || !ParseWindowSize(v, o.windowWidth, o.windowHeight))
                return fail("narik: --window needs a size such as 2400x1080, each side 320 to 7680");
        } else if (a == "--clock") {
            // Parsed only to check it; the option keeps the text as typed.
            if (!value(o.clock) || !TimeSpan::Parse(o.clock))
                return fail("narik: --clock needs a time of the clock such as 18:30:00 or 2.07:00:00");
        } else if (a == "--crash-at") {
            if (!value(v) || !ParseSeconds(v, o.crashAt))
                return fail("narik: --crash-at needs a number of seconds >= 0");
        } else if (a == "--no-internet") {
            o.noInternet = true;
        } else if (a == "--report") {
            if (!value(o.reportFile) || o.reportFile.empty())
                return fail("narik: --report needs a file name");
        } else if (a == "--setting") {
            if (!value(v)) return fail("narik: --setting needs NAME=VALUE");
            // Changes the build's defaults in place, in argument order, so a later address
            // replaces an earlier one. The error already carries the "narik: " prefix.
            if (std::string error = o.build.Apply(v); !error.empty()) return fail(std::move(error));
        } else {
            return fail("narik: unknown option '" + a + "' (see --help)");
        }
    }
    // The options above refuse empty directories, so empty here means not given.
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    if (o.bakedDataDir.empty()) o.bakedDataDir = DefaultBakedDataDir();
    return {o, {}};
}

}  // namespace narik
