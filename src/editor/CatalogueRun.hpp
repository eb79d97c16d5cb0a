// SPDX-License-Identifier: MIT
// CatalogueRun: simulations of many catalogue entries, one after another on a background thread,
// from a copy of the catalogue in memory (through a scratch assets root). Each entry is one child
// (`chromalift --simulate --json --entry K` with every bot asked for), so the editor can show how
// far the run has got, take each entry's result as it comes and cancel the rest.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "board/Levels.hpp"
#include "editor/ScratchAssets.hpp"
#include "editor/SimulatorRun.hpp"

namespace cl {

// One entry to play: with each bot, at moveLimit instead of the entry's own when given.
struct CatalogueJob {
    int entry = 0;
    std::vector<std::string> bots;
    std::optional<int> moveLimit;
};

struct CatalogueResult {
    CatalogueJob job;
    Levels::Level level;                // the entry as it was played (its move limit included)
    std::vector<SimulatedLevel> byBot;  // in the job's bot order; empty when it failed
    std::string failure;
};

class CatalogueRun {
  public:
    CatalogueRun() = default;
    CatalogueRun(const CatalogueRun&) = delete;
    CatalogueRun& operator=(const CatalogueRun&) = delete;
    // Stops the child under way and waits for the thread.
    ~CatalogueRun();

    // Plays each job's entry (distinct entries) of a copy of catalogue `plays` times per bot.
    // False with *reason when it cannot start.
    bool Start(const Levels::LevelList& catalogue, std::vector<CatalogueJob> jobs, int plays,
               const SimulatorSettings& settings, std::string* reason);
    void Cancel();
    bool running() const { return running_.load(); }
    bool cancelled() const { return cancel_.load(); }
    // Entries finished and entries asked for.
    int done() const { return done_.load(); }
    int total() const { return total_; }
    // The results that came in since the last call, in the jobs' order.
    std::vector<CatalogueResult> TakeResults();

  private:
    void Work(std::vector<CatalogueJob> jobs, Levels::LevelList played, int plays,
              SimulatorSettings settings);

    std::optional<ScratchAssets> scratch_;
    std::thread worker_;
    std::atomic<bool> running_{false};
    std::atomic<bool> cancel_{false};
    std::atomic<int> done_{0};
    int total_ = 0;
    std::mutex mutex_;
    std::vector<CatalogueResult> results_;  // guarded by mutex_
};

}  // namespace cl
