// SPDX-License-Identifier: MIT
#include "editor/SimulatorRun.hpp"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <system_error>

#include "editor/ChildProcess.hpp"

namespace cl {
namespace {

// A simulation's document is a few kilobytes per level; this is far beyond any.
constexpr std::size_t kMaxOutput = 16 * 1024 * 1024;

}  // namespace

// Fields read with at() are required: a missing one, or one of the wrong type, throws and ends in
// the catch below as a failure of the whole answer. Fields read with value() fall back to a
// default, so an answer without rate bounds gets the widest interval, 0 to 1.
std::optional<std::vector<SimulatedLevel>> ParseSimulationResults(const std::string& text,
                                                                  std::string* error) {
    const auto fail = [&](std::string why) -> std::optional<std::vector<SimulatedLevel>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // The last argument turns off parse exceptions; bad text comes back as a discarded value,
    // tested on the next line.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("the simulator's answer is not JSON");
    try {
        const nlohmann::json& results = doc.at("results");
        if (!results.is_array() || results.empty()) return fail("the simulator played no level");
        std::vector<SimulatedLevel> all;
        for (const nlohmann::json& r : results) {
            SimulatedLevel level;
            level.bot = r.at("bot").get<std::string>();
            // An entry past the played range has no level number.
            level.level = r.at("level").is_null() ? -1 : r.at("level").get<int>();
            level.entry = r.value("entry", level.level);
            level.moveLimit = r.at("move_limit").get<int>();
            level.plays = r.at("plays").get<int>();
            level.wins = r.at("wins").get<int>();
            level.winRateLow = r.value("win_rate_low", 0.0);
            level.winRateHigh = r.value("win_rate_high", 1.0);
            level.movesHistogram = r.at("moves_histogram").get<std::vector<int>>();
            level.winMovesHistogram = r.at("win_moves_histogram").get<std::vector<int>>();
            for (const nlohmann::json& g : r.at("goals"))
                level.goals.push_back({g.at("kind").get<std::string>(), g.at("target").get<int>(),
                                       g.at("met").get<int>()});
            if (level.plays < 0 || level.wins < 0 || level.wins > level.plays)
                return fail("the simulator's counts do not add up");
            all.push_back(std::move(level));
        }
        return all;
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("the simulator's answer lacks a field: ") + e.what());
    }
}

std::optional<SimulatedLevel> ParseSimulationJson(const std::string& text, std::string* error) {
    std::optional<std::vector<SimulatedLevel>> all = ParseSimulationResults(text, error);
    if (!all) return std::nullopt;
    // front() exists because ParseSimulationResults refuses an empty results list.
    return std::move(all->front());
}

// A win in m moves counts for each limit from m up, so the curve never falls as long as the counts
// are not negative. With a move limit of 3, 10 plays and winning moves {0, 1, 2}, the wins are 1,
// 3 and 3 and the rates 0.1, 0.3 and 0.3. Limits past the end of the histogram repeat the last
// sum.
std::vector<LimitPoint> WinRateByLimit(const SimulatedLevel& run) {
    std::vector<LimitPoint> curve;
    int wins = 0;
    for (int limit = 1; limit <= run.moveLimit; ++limit) {
        if (static_cast<std::size_t>(limit) < run.winMovesHistogram.size())
            wins += run.winMovesHistogram[static_cast<std::size_t>(limit)];
        curve.push_back({limit, wins, run.plays > 0 ? static_cast<double>(wins) / run.plays : 0.0});
    }
    return curve;
}

// Relies on the curve being in ascending order of moves, since the first match is returned. For
// rates 0.1, 0.3 and 0.3 at limits 1 to 3, a target of 0.25 gives 2. A point without wins is
// passed over, even for a target of 0.
std::optional<int> SmallestLimitReaching(const std::vector<LimitPoint>& curve, double target) {
    for (const LimitPoint& p : curve)
        if (p.wins > 0 && p.rate >= target) return p.moves;
    return std::nullopt;
}

// Goes up one move at a time: a check at 20 that misses the target under a ceiling of 25 gives 21.
// None means stop, either because the target was met or because the ceiling was reached.
std::optional<int> NextLimitToCheck(const SimulatedLevel& check, double target, int ceiling) {
    if (check.winRate() >= target || check.moveLimit >= ceiling) return std::nullopt;
    return check.moveLimit + 1;
}

// Works on counts without spreading them out: {0, 2, 0, 2} stands for 1, 1, 3, 3. For q = 0.5 the
// rank is 1.5, halfway between the values 1 and 3, so the result is 2. Negative counts are taken
// as 0.
double CountsQuantile(const std::vector<int>& histogram, double q) {
    long long total = 0;
    for (int n : histogram)
        total += std::max(n, 0);
    // Without this return, total - 1 would be a rank of -1.
    if (total == 0) return 0.0;
    // The value at a 0-based rank of the sorted values the histogram stands for.
    const auto valueAt = [&](long long rank) {
        long long seen = 0;
        for (std::size_t v = 0; v < histogram.size(); ++v) {
            seen += std::max(histogram[v], 0);
            if (seen > rank) return static_cast<double>(v);
        }
        return static_cast<double>(histogram.size() - 1);
    };
    const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(total - 1);
    const auto low = static_cast<long long>(at);
    const double a = valueAt(low);
    // At q = 1 there is no next rank, so the last one is used twice.
    const double b = valueAt(std::min(low + 1, total - 1));
    return a + (b - a) * (at - static_cast<double>(low));
}

// The worker uses this object's members, so it has to end before they go. The flag is raised first
// to spare the join a wait for the full simulation.
SimulatorRun::~SimulatorRun() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

bool SimulatorRun::Start(const Levels::LevelList& catalogue, int index, const std::string& bot,
                         int plays, std::optional<int> moveLimit, const SimulatorSettings& settings,
                         std::string* reason) {
    const auto fail = [&](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    if (running()) return fail("a simulation is still running");
    std::error_code error;
    if (settings.executable.empty() ||
        !std::filesystem::is_regular_file(settings.executable, error))
        return fail("the game's executable is not at " + settings.executable.string());
    if (index < 0 || index >= static_cast<int>(catalogue.levels.size()))
        return fail("there is no level " + std::to_string(index));
    // A finished worker is still joinable, and assigning a new thread over a joinable one ends the
    // program. The wait is short, as running() was false above.
    if (worker_.joinable()) worker_.join();

    // The trial move limit goes into a copy, so the caller's catalogue keeps its own. The index
    // was checked above, before it is used here.
    Levels::LevelList played = catalogue;
    if (moveLimit) played.levels[static_cast<std::size_t>(index)].move = *moveLimit;
    std::string why;
    // Replaces the former run's folder, so replays() no longer finds that run's files. The worker
    // that used it was joined above.
    scratch_ =
        WriteScratchAssets(played, index, settings.usernamesFile, "chromalift-simulate-", &why);
    if (!scratch_) return fail(why);

    std::vector<std::string> argv = {settings.executable.string(),
                                     "--simulate",
                                     "--json",
                                     "--assets",
                                     scratch_->root.path().string(),
                                     "--level",
                                     std::to_string(scratch_->levelNumber),
                                     "--bot",
                                     bot,
                                     "--plays",
                                     std::to_string(std::max(plays, 1)),
                                     "--seed",
                                     std::to_string(settings.seed)};
    // With zero or fewer jobs the option is left out.
    if (settings.jobs > 0) {
        argv.push_back("--jobs");
        argv.push_back(std::to_string(settings.jobs));
    }
    // The first plays are kept as replays, so the designer can watch how some were won or lost.
    for (const std::string& each :
         {std::string("--replay-out"), (scratch_->root.path() / "replays").string(),
          std::string("--plays-of"),
          "0-" + std::to_string(std::min(std::max(plays, 1), kKeptReplays) - 1)})
        argv.push_back(each);
    {
        // Emptied before the worker starts, so that polling during the run does not show the last
        // run's answer.
        std::lock_guard lock(mutex_);
        result_.reset();
        failure_.clear();
    }
    // Both flags are set before the thread exists: a leftover cancel would stop the new run, and
    // running() has to be true as soon as Start returns.
    cancel_ = false;
    running_ = true;
    started_ = true;
    // The arguments are moved in and the timeout copied, because the thread can outlive the
    // caller's settings.
    worker_ = std::thread([this, argv = std::move(argv), t = settings.timeoutSeconds]() mutable {
        Work(std::move(argv), t);
    });
    return true;
}

void SimulatorRun::Cancel() {
    // Does not wait: running() stays true until the worker has come back from RunChild and stored
    // its outcome.
    cancel_ = true;
}

// An empty string means success. The order matters, as the first match decides the message: a
// cancelled child is reported as cancelled, not as an unclean exit. The seconds are cut to a whole
// number, so 90.7 reads as 90 s.
std::string SimulatorFailure(const ChildOutcome& outcome, double timeoutSeconds) {
    if (!outcome.started) return "the simulator did not start: " + outcome.err;
    if (outcome.cancelled) return "cancelled";
    if (outcome.timedOut)
        return "the simulation did not end within " +
               std::to_string(static_cast<int>(timeoutSeconds)) + " s";
    if (!ExitedCleanly(outcome)) {
        const std::string last = LastLineOf(outcome.err);
        return last.empty() ? "the simulator stopped without an answer" : last;
    }
    return "";
}

// Runs on the worker thread. cancel_ is handed to RunChild so that Cancel and the destructor can
// reach a run in progress.
void SimulatorRun::Work(std::vector<std::string> argv, double timeoutSeconds) {
    const ChildOutcome outcome = RunChild(argv, timeoutSeconds, cancel_, kMaxOutput);
    std::optional<SimulatedLevel> parsed;
    std::string failure = SimulatorFailure(outcome, timeoutSeconds);
    // Parsing happens only after a clean exit, and an answer that cannot be read fills the same
    // failure string.
    if (failure.empty()) parsed = ParseSimulationJson(outcome.out, &failure);
    {
        // Result and failure are swapped in under a single lock, though a caller reading them
        // through two calls takes the lock twice.
        std::lock_guard lock(mutex_);
        result_ = std::move(parsed);
        failure_ = std::move(failure);
    }
    // Comes last, so that a caller who sees running() turn false finds the outcome already stored.
    running_ = false;
}

std::optional<SimulatedLevel> SimulatorRun::result() const {
    std::lock_guard lock(mutex_);
    return result_;
}

std::vector<std::pair<int, std::filesystem::path>> SimulatorRun::replays() const {
    std::vector<std::pair<int, std::filesystem::path>> found;
    // During a run the child may still be writing the folder, so nothing is listed until it is
    // over.
    if (running() || !scratch_) return found;
    // With an error code, a missing replays folder gives an empty list instead of an exception.
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(scratch_->root.path() / "replays", error)) {
        // "level-L-BOT-play-I.replay.json"
        const std::string name = entry.path().filename().string();
        // Searches from the end, in case the bot's name holds the same text. The 6 below is the
        // length of "-play-", and atoi stops at the dot: "level-3-casual-play-12.replay.json"
        // gives 12.
        const std::size_t at = name.rfind("-play-");
        if (at == std::string::npos) continue;
        found.emplace_back(std::atoi(name.c_str() + at + 6), entry.path());
    }
    // Directory order is unspecified; sorting by the number puts play 2 before play 10, which
    // sorting by name would not.
    std::sort(found.begin(), found.end());
    return found;
}

std::string SimulatorRun::failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
}

}  // namespace cl
