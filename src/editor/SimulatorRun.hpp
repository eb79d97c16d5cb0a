// SPDX-License-Identifier: MIT
// SimulatorRun: one run of the game's level simulator (`chromalift --simulate --json`) on the
// edited level, as a child process on a background thread, from the catalogue in memory (through
// a scratch assets root). The editor polls it each frame; Cancel stops the child by its id. The
// result is the simulator's tally of the level: plays, wins and their interval, the moves-used
// histograms and how often each goal was met.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "board/Levels.hpp"
#include "editor/ScratchAssets.hpp"

namespace cl {

// The simulator's bots, as the command line names them.
inline constexpr const char* kPersonas[] = {"casual", "greedy", "planner"};

struct SimulatorSettings {
    std::filesystem::path executable;  // the game's executable (the running editor's own)
    std::filesystem::path usernamesFile;
    std::uint32_t seed = 1;
    int jobs = 0;  // worker threads of the child; 0 leaves it to the child (every core)
    double timeoutSeconds = 600.0;
};

struct SimulatedGoal {
    std::string kind;  // "red" ... "orange", "any", "brick"
    int target = 0;
    int met = 0;
};

// One level as one persona played it.
struct SimulatedLevel {
    std::string bot;
    int level = 0;  // the level number played (-1: an entry past the played range)
    int entry = 0;  // the catalogue entry played
    int moveLimit = 0;
    int plays = 0;
    int wins = 0;
    double winRateLow = 0.0;  // the 95 % interval of the win rate
    double winRateHigh = 1.0;
    std::vector<int> movesHistogram;     // [m]: plays that used m moves
    std::vector<int> winMovesHistogram;  // [m]: wins in m moves
    std::vector<SimulatedGoal> goals;

    double winRate() const { return plays > 0 ? static_cast<double>(wins) / plays : 0.0; }
};

// Every result of a `--simulate --json` document, in its order, or the first; none with *error
// when the text is not one.
std::optional<std::vector<SimulatedLevel>> ParseSimulationResults(const std::string& text,
                                                                  std::string* error);
std::optional<SimulatedLevel> ParseSimulationJson(const std::string& text, std::string* error);

struct ChildOutcome;
// Why a simulator child gave no answer (it did not start, was cancelled, ran out of time or
// failed, with its last words); empty when it exited cleanly.
std::string SimulatorFailure(const ChildOutcome& outcome, double timeoutSeconds);

// The win rate a move limit would give, read off one run at a higher limit: a play that won in m
// moves wins under every limit above m. At m itself it may lose (a goal met by a cascade after the
// last move's particles landed comes too late there), so each rate is an upper bound for its
// limit. (limit, rate) for each limit from 1 to the run's.
struct LimitPoint {
    int moves = 0;
    int wins = 0;
    double rate = 0.0;
};
std::vector<LimitPoint> WinRateByLimit(const SimulatedLevel& run);
// The smallest limit whose rate reaches target, or none.
std::optional<int> SmallestLimitReaching(const std::vector<LimitPoint>& curve, double target);
// After a run at a limit the curve chose: the next limit to play when that one fell short of the
// target, or none when it stands or the ceiling is reached.
std::optional<int> NextLimitToCheck(const SimulatedLevel& check, double target, int ceiling);

// The q-quantile (0..1) of the values a histogram counts ([v]: how many times v), interpolated
// between neighbours; 0 when it counts nothing.
double CountsQuantile(const std::vector<int>& histogram, double q);

class SimulatorRun {
  public:
    SimulatorRun() = default;
    SimulatorRun(const SimulatorRun&) = delete;
    SimulatorRun& operator=(const SimulatorRun&) = delete;
    // Stops the child and waits for the thread.
    ~SimulatorRun();

    // Plays catalogue entry index of a copy of catalogue `plays` times with persona `bot`; with
    // moveLimit, at that limit instead of the level's. False with *reason when it cannot start.
    bool Start(const Levels::LevelList& catalogue, int index, const std::string& bot, int plays,
               std::optional<int> moveLimit, const SimulatorSettings& settings,
               std::string* reason);
    void Cancel();
    bool running() const { return running_.load(); }
    bool started() const { return started_; }
    bool cancelled() const { return cancel_.load(); }
    // Once the run is over: the result, or why there is none.
    std::optional<SimulatedLevel> result() const;
    std::string failure() const;
    // The replays the run kept (its first kKeptReplays plays), by play number; they last until the
    // next Start.
    static constexpr int kKeptReplays = 20;
    std::vector<std::pair<int, std::filesystem::path>> replays() const;

  private:
    void Work(std::vector<std::string> argv, double timeoutSeconds);

    std::optional<ScratchAssets> scratch_;
    std::thread worker_;
    std::atomic<bool> running_{false};
    std::atomic<bool> cancel_{false};
    bool started_ = false;
    mutable std::mutex mutex_;
    std::optional<SimulatedLevel> result_;  // guarded by mutex_
    std::string failure_;                   // guarded by mutex_
};

}  // namespace cl
