// SPDX-License-Identifier: MIT
// The command line of the chromalift executable: what the player, designers, testers and CI
// can ask of it. Parsing only; main() dispatches to the commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cl {

struct Options {
    // Modes (at most one of the tool modes is set; none means "play in a window").
    bool headless = false;                     // step the engine with no window and no sleeping
    bool autoplay = false;                     // with headless: the bot plays
    bool editor = false;                       // the level editor scene
    std::string checkLevels;                   // validate this level file and exit
    std::string formatLevels;                  // rewrite this level file canonically and exit
    bool storeDump = false;                    // print the player's store and exit
    std::string screenshot;                    // render offscreen and write the last frame here
    bool simulate = false;                     // rate levels: many bot plays in one process
    std::vector<std::string> merge;            // combine these --simulate --json results
    std::vector<std::string> reportAnalytics;  // players' analytics logs (or data directories)
    bool tuneMoves = false;                    // find a level's move limit for a target win rate
    std::string replay;                        // play this replay file (in a window, or headless)
    bool watchAutoplay = false;                // the bot plays in a window

    // The level simulator's settings.
    std::vector<int> levelList;     // every --level given, in order (--simulate takes several)
    std::vector<int> entryList;     // every --entry given: catalogue entries, played as they stand
    bool allLevels = false;         // --all: catalogue entries 0 to 28
    int plays = 1000;               // plays per level and persona
    std::vector<std::string> bots;  // personas; greedy when none is given
    int jobs = 0;                   // worker threads; 0: every core
    bool sceneDriven = false;       // --simulate: every frame of every play on the scene
    bool json = false;              // print the machine-readable result
    std::string shard;              // "I/N": play share I of N
    std::string simulated;          // --report-analytics: simulated figures from this JSON file
    double target = 0.6;            // --tune-moves: the win rate to reach
    std::string replayOut;          // --simulate: write the replays of playsOf here
    std::vector<int> playsOf;       // play indices (seed S + i) whose replays are written

    // Common settings.
    int frames = 600;        // frames to step in headless and screenshot modes
    int levels = 1;          // level attempts the bot plays
    std::string keys;        // screenshot pose: keys pressed after the start tap
    int pictureWidth = 540;  // the screenshot's size: the default window's
    int pictureHeight = 960;
    bool useContinue = false;           // the bot buys a continue when one is offered
    bool reportGoals = false;           // the bot's line also gives each goal's count
    std::optional<std::uint32_t> seed;  // game random seed; headless runs default to 1
    std::optional<int> level;           // the level to start at, in place of the saved one
    bool save = false;                  // with level: it becomes the saved level, the run is saved
    std::string dataDir;                // player data directory (store, analytics)
    std::string assetsDir;              // directory that holds Assets/
    std::string language;               // language of the game's texts; empty: the environment's
    bool noAnalytics = false;
    bool fullscreen = false;
};

// Either the options to run with, or the exit status to leave with at once (after --help, or
// after a usage error that has already been printed to stderr).
using ParseResult = std::variant<Options, int>;

ParseResult ParseCommandLine(int argc, const char* const* argv);

}  // namespace cl
