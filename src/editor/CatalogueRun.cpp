// SPDX-License-Identifier: MIT
#include "editor/CatalogueRun.hpp"

#include <algorithm>
#include <set>
#include <system_error>
#include <utility>

#include "editor/ChildProcess.hpp"

namespace cl {
namespace {

// One entry's document, with three bots, is a few kilobytes; this is far beyond any.
constexpr std::size_t kMaxOutput = 16 * 1024 * 1024;

}  // namespace

// The flag is set before the join so that Work stops early instead of playing every remaining job.
// The join is needed even after a finished run, since destroying a joinable std::thread ends the
// program, and it keeps the members that Work uses alive until it has returned.
CatalogueRun::~CatalogueRun() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

// The requests are checked before any member changes, so one refused by these checks leaves the
// last run's results and flags as they were.
bool CatalogueRun::Start(const Levels::LevelList& catalogue, std::vector<CatalogueJob> jobs,
                         int plays, const SimulatorSettings& settings, std::string* reason) {
    const auto fail = [&](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    if (running()) return fail("the catalogue is still being rated");
    std::error_code error;
    if (settings.executable.empty() ||
        !std::filesystem::is_regular_file(settings.executable, error))
        return fail("the game's executable is not at " + settings.executable.string());
    if (jobs.empty()) return fail("no level chosen");
    Levels::LevelList played = catalogue;
    std::set<int> seen;
    for (const CatalogueJob& job : jobs) {
        if (job.entry < 0 || job.entry >= static_cast<int>(played.levels.size()))
            return fail("there is no level " + std::to_string(job.entry));
        // All jobs share the one catalogue copy, so an entry can carry only one move limit in a
        // run; a second job for it could overwrite the first one's.
        if (!seen.insert(job.entry).second)
            return fail("level " + std::to_string(job.entry) + " is asked for twice");
        if (job.bots.empty()) return fail("no bot chosen");
        if (job.moveLimit) played.levels[static_cast<std::size_t>(job.entry)].move = *job.moveLimit;
    }
    // A finished thread still has to be joined before worker_ is assigned again, and before
    // scratch_, which Work reads, is replaced.
    if (worker_.joinable()) worker_.join();
    std::string why;
    scratch_ = WriteScratchAssets(played, 0, settings.usernamesFile, "chromalift-catalogue-", &why);
    if (!scratch_) return fail(why);
    {
        std::lock_guard lock(mutex_);
        results_.clear();
    }
    cancel_ = false;
    done_ = 0;
    total_ = static_cast<int>(jobs.size());
    // Set before the thread exists, so that it cannot overwrite the false that Work stores at its
    // end.
    running_ = true;
    worker_ = std::thread(
        [this, jobs = std::move(jobs), played = std::move(played), plays, settings]() mutable {
            Work(std::move(jobs), std::move(played), plays, std::move(settings));
        });
    return true;
}

// Returns at once; running() stays true, and Start refuses, until Work has noticed the flag and
// left its loop.
void CatalogueRun::Cancel() {
    cancel_ = true;
}

void CatalogueRun::Work(std::vector<CatalogueJob> jobs, Levels::LevelList played, int plays,
                        SimulatorSettings settings) {
    for (CatalogueJob& job : jobs) {
        if (cancel_) break;
        std::vector<std::string> argv = {settings.executable.string(),
                                         "--simulate",
                                         "--json",
                                         "--assets",
                                         scratch_->root.path().string(),
                                         "--entry",
                                         std::to_string(job.entry),
                                         "--plays",
                                         std::to_string(std::max(plays, 1)),
                                         "--seed",
                                         std::to_string(settings.seed)};
        for (const std::string& bot : job.bots) {
            argv.push_back("--bot");
            argv.push_back(bot);
        }
        if (settings.jobs > 0) {
            argv.push_back("--jobs");
            argv.push_back(std::to_string(settings.jobs));
        }
        const ChildOutcome outcome = RunChild(argv, settings.timeoutSeconds, cancel_, kMaxOutput);
        CatalogueResult result;
        result.level = played.levels[static_cast<std::size_t>(job.entry)];
        // A cancelled child leaves no result, so its entry is neither listed nor counted in done_.
        if (outcome.cancelled) break;
        result.failure = SimulatorFailure(outcome, settings.timeoutSeconds);
        // Output is parsed only when the child itself reported no failure; a parse error then puts
        // its own reason in the same field.
        if (result.failure.empty())
            if (std::optional<std::vector<SimulatedLevel>> all =
                    ParseSimulationResults(outcome.out, &result.failure))
                result.byBot = std::move(*all);
        result.job = std::move(job);
        {
            std::lock_guard lock(mutex_);
            results_.push_back(std::move(result));
        }
        ++done_;
    }
    // Cleared last, after the last result is stored: a caller that sees running() false and then
    // calls TakeResults gets everything.
    running_ = false;
}

std::vector<CatalogueResult> CatalogueRun::TakeResults() {
    std::lock_guard lock(mutex_);
    return std::exchange(results_, {});
}

}  // namespace cl
