// The command line of the chromalift executable: what the player, designers, testers and CI
// can ask of it. Parsing only; main() dispatches to the commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace cl {

struct Options {
    // Modes (at most one of the tool modes is set; none means "play in a window").
    bool headless = false;     // step the engine with no window and no sleeping
    bool autoplay = false;     // with headless: the bot plays
    bool editor = false;       // the level editor scene
    std::string checkLevels;   // validate this level file and exit
    std::string formatLevels;  // rewrite this level file canonically and exit
    bool storeDump = false;    // print the player's store and exit
    std::string screenshot;    // render offscreen and write the last frame here

    // Common settings.
    int frames = 600;                   // frames to step in headless and screenshot modes
    int levels = 1;                     // level attempts the bot plays
    bool useContinue = false;           // the bot buys a continue when one is offered
    bool reportGoals = false;           // the bot's line also gives each goal's count
    std::optional<std::uint32_t> seed;  // game random seed; headless runs default to 1
    std::optional<int> level;           // stored as "Level_ID" before the first scene load
    std::string dataDir;                // player data directory (store, analytics)
    std::string assetsDir;              // directory that holds Assets/
    bool noAnalytics = false;
    bool fullscreen = false;
};

// Either the options to run with, or the exit status to leave with at once (after --help, or
// after a usage error that has already been printed to stderr).
using ParseResult = std::variant<Options, int>;

ParseResult ParseCommandLine(int argc, const char* const* argv);

}  // namespace cl
