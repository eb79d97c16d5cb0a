// SPDX-License-Identifier: MIT
// LevelPlay: the edited level in the game itself. Each Play starts the game's own executable in a
// window of its own, on the catalogue as it is in the editor (through a temporary assets root),
// with a fresh store and the edited catalogue index as the level number, so the tutorial's levels
// run their scripts. The games close with the editor, and die with it if it is killed.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/Levels.hpp"
#include "editor/ScratchAssets.hpp"

namespace cl {

struct PlaySettings {
    std::filesystem::path executable;  // the game's executable (the running editor's own)
    std::filesystem::path usernamesFile;
    // Put before the game's own arguments; tests run the game headless this way.
    std::vector<std::string> extraArguments;
};

class LevelPlay {
  public:
    LevelPlay() = default;
    LevelPlay(const LevelPlay&) = delete;
    LevelPlay& operator=(const LevelPlay&) = delete;
    // Ends the games still running (they were started for this editor only) and waits for them.
    ~LevelPlay();

    // Starts a game on catalogue entry index of a copy of catalogue. False, with *reason, when it
    // cannot start.
    bool Start(const Levels::LevelList& catalogue, int index, const PlaySettings& settings,
               std::string* reason);
    // Starts the game watching a replay file in its own window (`--replay FILE`).
    bool StartReplay(const std::filesystem::path& replay, const PlaySettings& settings,
                     std::string* reason);
    // Takes note of the games that have ended; call once a frame. A game that ended with an error
    // leaves its last words in problem().
    void Poll();
    // Waits until every game has ended, for at most timeoutSeconds; true when they all did.
    bool WaitAll(double timeoutSeconds);
    int running() const { return static_cast<int>(games_.size()); }
    const std::string& problem() const { return problem_; }
    // What the last game started printed; kept until the next Start.
    const std::string& lastOutput() const { return lastOutput_; }

  private:
    struct Game {
        pid_t pid = 0;
        // The game reads the catalogue at every level load: kept till it ends (none for a
        // replay, which carries its level).
        std::optional<ScratchAssets> assets;
        TemporaryDirectory data;
        std::filesystem::path log;
    };
    // Starts the executable with arguments (after settings' own) and a fresh data directory.
    bool Spawn(const PlaySettings& settings, std::vector<std::string> arguments,
               std::optional<ScratchAssets> assets, std::string* reason);
    // Reaps game i if it has ended; true when it did.
    bool Reap(std::size_t i, bool wait);

    std::vector<Game> games_;
    std::string problem_;
    std::string lastOutput_;
};

}  // namespace cl
