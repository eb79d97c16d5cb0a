/*
 * Plays one level many times in child processes driven by worker threads, and gathers the outcomes
 * in one summary. Start writes the scratch assets, resets the state and launches the workers; each
 * worker takes run numbers from nextRun_, runs a child, parses its output and passes the result to
 * Record. mutex_ guards summary_, the counters and the cancel flag are atomic, and the settings,
 * scratch folder and level number change only while no worker runs. Finished threads stay in
 * workers_ until the next Start or the destructor joins them.
 */
#include "editor/LevelSimulation.hpp"

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "editor/ChildProcess.hpp"
#include "editor/ScratchAssets.hpp"

namespace cl {
namespace {

// The whole text must be one number in int's range: "12x", an empty text and an overflow all fail.
bool ParseInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Empty parts are kept, so field positions hold: "a,,b" gives three parts and an empty text gives
// one. The views point into the caller's text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? text.npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

std::string FirstLine(const std::string& text) {
    const std::string line = text.substr(0, text.find('\n'));
    return line.size() > 200 ? line.substr(0, 200) + "..." : line;
}

}  // namespace

// Fields are separated by tabs: attempt, level number, catalogue index, won or lost, moves used,
// move limit, seconds, then optional extras. A bad required field rejects the line, which lets
// Work try it on any output; unknown extras are skipped. For example, "goals=10/10,7/12" yields
// the pairs (10, 10) and (7, 12).
std::optional<AttemptLine> ParseAttemptLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> fields = Split(line, '\t');
    if (fields.size() < 7) return std::nullopt;
    AttemptLine parsed;
    int attempt = 0;
    if (!ParseInt(fields[0], attempt) || !ParseInt(fields[1], parsed.levelNumber) ||
        !ParseInt(fields[2], parsed.catalogueIndex) || !ParseInt(fields[4], parsed.movesUsed) ||
        !ParseInt(fields[5], parsed.moveLimit))
        return std::nullopt;
    if (fields[3] != "won" && fields[3] != "lost") return std::nullopt;
    parsed.won = fields[3] == "won";
    // Copied because strtod needs a terminating null, which a string_view does not promise.
    const std::string seconds(fields[6]);
    char* end = nullptr;
    parsed.seconds = std::strtod(seconds.c_str(), &end);
    if (end != seconds.c_str() + seconds.size()) return std::nullopt;
    for (std::size_t i = 7; i < fields.size(); ++i) {
        const std::string_view field = fields[i];
        if (field == "continued") {
            parsed.continued = true;
        } else if (field.starts_with("goals=")) {
            const std::string_view list = field.substr(6);
            // Split would turn an empty list into one empty goal, and that would reject the whole
            // line.
            if (list.empty()) continue;
            for (std::string_view goal : Split(list, ',')) {
                const std::size_t slash = goal.find('/');
                std::pair<int, int> counts;
                if (slash == goal.npos || !ParseInt(goal.substr(0, slash), counts.first) ||
                    !ParseInt(goal.substr(slash + 1), counts.second))
                    return std::nullopt;
                parsed.goals.push_back(counts);
            }
        }
    }
    return parsed;
}

double SimulationSummary::Quantile(const std::vector<int>& sorted, double q) {
    if (sorted.empty()) return 0.0;
    // A position among the sorted values: for 10, 20, 40, 80 and q 0.5 it is 1.5, halfway between
    // 20 and 40, so the result is 30. At q 1 the upper neighbour is held to the last value.
    const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
    const auto low = static_cast<std::size_t>(std::floor(at));
    const std::size_t high = std::min(low + 1, sorted.size() - 1);
    return sorted[low] + (sorted[high] - sorted[low]) * (at - static_cast<double>(low));
}

LevelSimulation::~LevelSimulation() {
    // Set before joining, or the workers would go on through all the remaining runs.
    cancel_ = true;
    JoinWorkers();
}

void LevelSimulation::JoinWorkers() {
    for (std::thread& worker : workers_)
        if (worker.joinable()) worker.join();
    workers_.clear();
}

bool LevelSimulation::Start(const Levels::LevelList& catalogue, int index,
                            const SimulationSettings& settings, std::string* reason) {
    const auto fail = [&](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    // Must come before any state is changed, since live workers read settings_ and scratch_
    // without a lock.
    if (running()) return fail("a simulation is still running");
    if (index < 0 || index >= static_cast<int>(catalogue.levels.size()))
        return fail("there is no level " + std::to_string(index));
    std::error_code error;
    if (settings.executable.empty() ||
        !std::filesystem::is_regular_file(settings.executable, error))
        return fail("the game's executable is not at " + settings.executable.string());
    // Workers of an earlier simulation have ended but are still joinable, and destroying a
    // joinable std::thread terminates the program.
    JoinWorkers();

    std::string why;
    std::optional<ScratchAssets> assets =
        WriteScratchAssets(catalogue, index, settings.usernamesFile, "chromalift-simulate-", &why);
    if (!assets) return fail(why);
    levelNumber_ = assets->levelNumber;
    scratch_ = std::move(assets->root);
    settings_ = settings;
    settings_.runs = std::max(settings.runs, 0);
    {
        std::lock_guard lock(mutex_);
        summary_ = {};
        summary_.total = settings_.runs;
    }
    cancel_ = false;
    nextRun_ = 0;
    started_ = true;
    // At least one worker and no more than there are runs: 4 in parallel for 2 runs gives 2. With
    // no runs, the single worker finds nothing to take and ends.
    const int threads = std::clamp(settings.parallel, 1, std::max(settings_.runs, 1));
    // Set before the threads exist, so running() is already true when Start returns and a quick
    // worker cannot take the count below zero.
    liveWorkers_ = threads;
    for (int i = 0; i < threads; ++i)
        workers_.emplace_back([this] { Work(); });
    return true;
}

void LevelSimulation::Cancel() {
    cancel_ = true;
    std::lock_guard lock(mutex_);
    summary_.cancelled = true;
}

SimulationSummary LevelSimulation::summary() const {
    std::lock_guard lock(mutex_);
    return summary_;
}

void LevelSimulation::Work() {
    while (!cancel_.load()) {
        // The atomic increment hands each run number to one worker only. The seed follows from
        // that number, so run 0 with firstSeed 1 uses seed 1 whichever thread plays it.
        const int run = nextRun_++;
        if (run >= settings_.runs) break;
        const std::vector<std::string> argv = {
            settings_.executable.string(),
            "--headless",
            "--autoplay",
            "--report-goals",
            "--no-analytics",
            "--assets",
            scratch_->path().string(),
            "--level",
            std::to_string(levelNumber_),
            "--levels",
            "1",
            "--seed",
            std::to_string(settings_.firstSeed + static_cast<std::uint32_t>(run))};
        const ChildOutcome outcome = RunChild(argv, settings_.attemptTimeoutSeconds, cancel_);
        // A cancelled attempt is not recorded, so finished can stay below total.
        if (outcome.cancelled) break;
        std::optional<AttemptLine> line;
        for (std::string_view each : Split(outcome.out, '\n'))
            if ((line = ParseAttemptLine(each))) break;
        std::string failure;
        if (!outcome.started)
            failure = "could not start the game: " + outcome.err;
        else if (outcome.timedOut)
            failure = "an attempt did not end within " +
                      std::to_string(static_cast<int>(settings_.attemptTimeoutSeconds)) + " s";
        else if (!WIFEXITED(outcome.status) || WEXITSTATUS(outcome.status) != 0 || !line)
            failure =
                outcome.err.empty() ? "the game stopped without a report" : FirstLine(outcome.err);
        Record(failure.empty() ? line : std::nullopt, failure);
    }
    // Comes after the last Record, so once running() is false the summary no longer changes.
    --liveWorkers_;
}

void LevelSimulation::Record(const std::optional<AttemptLine>& line, const std::string& failure) {
    std::lock_guard lock(mutex_);
    // Each call also raises either failures or played, so finished is always their sum.
    ++summary_.finished;
    if (!line) {
        ++summary_.failures;
        if (summary_.firstFailure.empty()) summary_.firstFailure = failure;
        return;
    }
    ++summary_.played;
    if (line->won) ++summary_.wins;
    summary_.moveLimit = line->moveLimit;
    // Inserting in place keeps the ascending order Quantile relies on; a value equal to others
    // goes after them.
    summary_.movesUsed.insert(
        std::upper_bound(summary_.movesUsed.begin(), summary_.movesUsed.end(), line->movesUsed),
        line->movesUsed);
    // The first report that has goals sets the targets and the number of counters; later reports
    // only add to goalsMet.
    if (summary_.goalTargets.empty()) {
        for (const auto& goal : line->goals)
            summary_.goalTargets.push_back(goal.second);
        summary_.goalsMet.assign(line->goals.size(), 0);
    }
    for (std::size_t g = 0; g < line->goals.size() && g < summary_.goalsMet.size(); ++g)
        if (line->goals[g].first >= line->goals[g].second) ++summary_.goalsMet[g];
}

}  // namespace cl
