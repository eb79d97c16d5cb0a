// LevelSimulation: how an edited level plays. It writes the catalogue in memory to a scratch
// assets root and runs the game's own executable with the headless bot on the level, one seed per
// child process, a few at a time, on background threads; the editor polls its summary each frame
// and stays responsive. Every game object lives in a child, so nothing is shared with the editor.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "board/Levels.hpp"
#include "platform/DataDirectory.hpp"

namespace cl {

struct SimulationSettings {
    std::filesystem::path executable;  // the game's executable (the running editor's own)
    // Copied into the scratch assets root when it exists, so the children's leaderboard has its
    // names as in the game.
    std::filesystem::path usernamesFile;
    int runs = 50;
    int parallel = 4;  // children at once
    std::uint32_t firstSeed = 1;
    // A child that has not reported by then is stopped and counted as failed, in seconds.
    double attemptTimeoutSeconds = 300.0;
};

// One line of the headless bot's report (`--headless --autoplay --report-goals`).
struct AttemptLine {
    int levelNumber = 0;
    int catalogueIndex = 0;
    bool won = false;
    int movesUsed = 0;
    int moveLimit = 0;
    double seconds = 0.0;
    bool continued = false;
    std::vector<std::pair<int, int>> goals;  // collected and target, in goal order
};

// The line's fields, or none when it is not a bot line.
std::optional<AttemptLine> ParseAttemptLine(std::string_view line);

struct SimulationSummary {
    int total = 0;     // attempts asked for
    int finished = 0;  // attempts over, played or failed
    int played = 0;    // attempts the bot played to the end and reported
    int wins = 0;
    int failures = 0;  // attempts that could not be played
    std::string firstFailure;
    bool cancelled = false;
    std::vector<int> movesUsed;  // of the played attempts, in ascending order
    int moveLimit = 0;
    std::vector<int> goalTargets;  // per goal, from the level as played
    std::vector<int> goalsMet;     // per goal: played attempts that met it

    // The q-quantile (0..1) of the sorted values, interpolated between neighbours; 0 when empty.
    static double Quantile(const std::vector<int>& sorted, double q);
};

class LevelSimulation {
  public:
    LevelSimulation() = default;
    LevelSimulation(const LevelSimulation&) = delete;
    LevelSimulation& operator=(const LevelSimulation&) = delete;
    // Stops every child and waits for the threads.
    ~LevelSimulation();

    // Starts playing catalogue entry `index` of a copy of `catalogue`. Entries past the played
    // range (29 and on) are played in the place of the last played entry. Returns false with
    // *reason when it cannot start: a run still going, no executable, a scratch folder that
    // cannot be written, an index out of range.
    bool Start(const Levels::LevelList& catalogue, int index, const SimulationSettings& settings,
               std::string* reason);
    // Stops the children in flight; running() turns false once they are reaped.
    void Cancel();
    bool running() const { return liveWorkers_.load() > 0; }
    bool started() const { return started_; }
    // The level number the children play (the catalogue index, or the last played one).
    int levelNumber() const { return levelNumber_; }
    // A copy of the results so far; safe to call any time from the editor's thread.
    SimulationSummary summary() const;

  private:
    void Work();
    void Record(const std::optional<AttemptLine>& line, const std::string& failure);
    void JoinWorkers();

    SimulationSettings settings_;
    std::optional<TemporaryDirectory> scratch_;
    int levelNumber_ = 0;
    bool started_ = false;
    std::vector<std::thread> workers_;
    std::atomic<int> nextRun_{0};
    std::atomic<int> liveWorkers_{0};
    std::atomic<bool> cancel_{false};
    mutable std::mutex mutex_;
    SimulationSummary summary_;  // guarded by mutex_
};

}  // namespace cl
