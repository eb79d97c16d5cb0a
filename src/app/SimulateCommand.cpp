// SPDX-License-Identifier: MIT
#include "app/SimulateCommand.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/SimulationReport.hpp"
#include "leaderboard/LeaderBoardData.hpp"
#include "levels/LevelCheck.hpp"
#include "platform/Engine.hpp"
#include "platform/TextFile.hpp"

namespace cl {
namespace {

// The tuner's ceiling: twice the level's limit, at least this many more, never above the cap.
constexpr int kTuneHeadroom = 10;
constexpr int kTuneCap = 500;
// Limits above the curve's answer played for real before the tuner gives up.
constexpr int kTuneRechecks = 5;
// Result files larger than this are refused unread.
constexpr std::size_t kMaxResultBytes = 256 * 1024 * 1024;

// Reading the last number must also reach the end of the text: "1/4" passes, "1/4x" does not.
// "4/4" fails too, as shards count from 0. The outputs are written only on success.
bool ParseShard(const std::string& text, int* index, int* count) {
    int i = 0, n = 0;
    char slash = 0;
    std::istringstream in(text);
    if (!(in >> i >> slash >> n) || slash != '/' || !in.eof() || n < 1 || i < 0 || i >= n)
        return false;
    *index = i;
    *count = n;
    return true;
}

// hardware_concurrency may return 0 when the number is not known; one job is used then.
int DefaultJobs() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// The stream is compared by address, so a caller that passes its own stream gets no progress bar,
// even when the process has a terminal.
bool StderrIsTerminal(const std::ostream& err) {
    return &err == &std::cerr && isatty(STDERR_FILENO);
}

}  // namespace

// Checks the options, the level file and each chosen level before a single play runs. A problem is
// told on err and gives no plan, which the commands turn into exit status 2.
std::optional<SimulationPlan> PlanSimulation(const Options& options,
                                             const std::filesystem::path& executablePath,
                                             std::vector<Engine::SceneBuilder> scenes,
                                             std::ostream& err) {
    SimulationPlan plan;
    SimulationRequest& request = plan.request;
    request.plays = options.plays;
    // Without a seed given, the run uses 1 and not a random one, so the same command starts from
    // the same seed each time.
    request.seed = options.seed.value_or(1);
    request.jobs = options.jobs > 0 ? options.jobs : DefaultJobs();
    request.path = options.sceneDriven ? PlayPath::SceneDriven : PlayPath::SettledOnRules;
    if (!options.shard.empty() &&
        !ParseShard(options.shard, &request.shardIndex, &request.shardCount)) {
        err << "chromalift: --shard wants I/N with 0 <= I < N, not \"" << options.shard << "\"\n";
        return std::nullopt;
    }
    if (!options.bots.empty()) {
        // Bots named on the command line replace the request's own list; when none is named, that
        // list stays as it is.
        request.bots.clear();
        for (const std::string& name : options.bots) {
            const std::optional<PersonaKind> kind = ParsePersona(name);
            if (!kind) {
                err << "chromalift: no bot called \"" << name << "\" (greedy, casual, planner)\n";
                return std::nullopt;
            }
            // A bot named twice is played once, at the place where it was first named.
            if (std::find(request.bots.begin(), request.bots.end(), *kind) == request.bots.end())
                request.bots.push_back(*kind);
        }
    }
    if (options.allLevels)
        for (int level = 0; level < kPlayedLevelCount; ++level)
            request.levels.push_back(level);
    // Drops repeats, so a level also covered by --all, or given twice, is not played twice.
    const auto addLevel = [&](int level) {
        if (std::find(request.levels.begin(), request.levels.end(), level) == request.levels.end())
            request.levels.push_back(level);
    };
    for (int level : options.levelList) {
        // Past 28 a level number plays another entry; say which, so nobody rates the wrong one.
        if (level >= kPlayedLevelCount)
            err << "chromalift: level " << level << " plays entry " << GetCatalogueIndex(level)
                << " (levels from " << kPlayedLevelCount << " on cycle entries 14 to "
                << kPlayedLevelCount - 1 << "; --entry K rates entry K)\n";
        addLevel(level);
    }
    // An entry in the played range is the level of the same number.
    for (int entry : options.entryList) {
        // Since such an entry becomes a level, giving --level 5 and --entry 5 together plays it
        // once.
        if (entry < kPlayedLevelCount)
            addLevel(entry);
        else if (std::find(request.entries.begin(), request.entries.end(), entry) ==
                 request.entries.end())
            request.entries.push_back(entry);
    }
    // Plays are numbered from 0: a run of 100 accepts 99 and refuses 100.
    for (int play : options.playsOf)
        if (play >= request.plays) {
            err << "chromalift: --plays-of " << play << ": the run has plays 0 to "
                << request.plays - 1 << "\n";
            return std::nullopt;
        }
    request.replayPlays = options.playsOf;
    if (!options.replayOut.empty()) {
        // Made before the plays run, so an unusable path ends the command early and not after the
        // work is done. A directory that already exists is no error.
        std::error_code error;
        std::filesystem::create_directories(options.replayOut, error);
        if (error) {
            err << "chromalift: --replay-out " << options.replayOut << ": " << error.message()
                << "\n";
            return std::nullopt;
        }
        request.replayDir = options.replayOut;
    }
    // Comes after all three ways of choosing levels have been read, since any one of them is
    // enough.
    if (request.levels.empty() && request.entries.empty()) {
        err << "chromalift: say which levels to play: --level K or --entry K (repeatable) or "
               "--all\n";
        return std::nullopt;
    }

    plan.setup.assetsRoot = Resources::FindAssetsRoot(options.assetsDir, executablePath, &err);
    const Resources resources(plan.setup.assetsRoot);
    std::string reason;
    const std::optional<std::string> levelText = resources.LoadText("level", &reason);
    if (!levelText) {
        err << "chromalift: cannot read the level file: " << reason << "\n";
        return std::nullopt;
    }
    const Levels::ReadResult read = Levels::ReadLevelList(*levelText);
    if (!read.ok()) {
        err << "chromalift: the level file does not load";
        if (!read.problems.empty()) err << ": " << read.problems.front().Describe();
        err << " (see --check-levels)\n";
        return std::nullopt;
    }
    plan.catalogue = read.levels;
    plan.levelText = *levelText;
    bool playable = true;
    // name says what was asked for; missing, what is wrong when the file lacks its entry.
    const auto check = [&](int entry, const std::string& name, const std::string& missing) {
        // Must come before the findings, which index the catalogue by this entry.
        if (entry >= static_cast<int>(plan.catalogue.levels.size())) {
            err << "chromalift: " << name << missing << "\n";
            playable = false;
            return;
        }
        for (const LevelFinding& finding :
             CheckLevel(plan.catalogue.levels[static_cast<std::size_t>(entry)]))
            if (finding.error) {
                // A finding does not end the check: every level and entry asked for is looked at
                // first, so one run names all that is wrong.
                err << "chromalift: " << name << " cannot be played to its end: " << finding.text
                    << "\n";
                playable = false;
            }
    };
    for (int level : request.levels) {
        // The check is made on the entry the level plays, while the message keeps the level number
        // the user typed.
        const int entry = GetCatalogueIndex(level);
        check(entry, "level " + std::to_string(level),
              " plays catalogue entry " + std::to_string(entry) +
                  ", which the level file does not have");
    }
    for (int entry : request.entries)
        check(entry, "entry " + std::to_string(entry), ": the level file has no such entry");
    if (!playable) return std::nullopt;

    // The plays get their texts from this map. Its "level" text and plan.catalogue come from the
    // same read and have to agree; whoever changes one must change the other, as RunTuneMoves
    // does.
    auto texts = std::make_shared<Resources::TextMap>();
    (*texts)["level"] = *levelText;
    // Names that cannot be read are said once for the run; every play then shows the fallback
    // name without a word of its own.
    if (std::optional<std::string> names = resources.LoadText("usernames", &reason)) {
        (*texts)["usernames"] = std::move(*names);
    } else {
        err << "chromalift: the leaderboard's user names cannot be read (" << reason
            << "); the plays show every other player as \"" << LeaderBoardData::kFallbackUsername
            << "\"\n";
        (*texts)["usernames"] = "";
    }
    plan.setup.texts = std::move(texts);
    plan.setup.scenes = std::move(scenes);
    return plan;
}

// Runs the plan and says on err why there is no tally when it fails. RunSimulate calls it once,
// RunTuneMoves once for each limit it plays.
std::optional<SimulationTally> RunPlan(const SimulationPlan& plan, std::ostream& err) {
    SimulationProgress progress;
    if (StderrIsTerminal(err)) {
        progress = [&err](int done, int total) {
            constexpr int kWidth = 40;
            // With 50 of 200 plays done, 50 * 40 / 200 gives 10 marks and 30 spaces. A run of no
            // plays shows a full bar and avoids dividing by zero.
            const int filled = total ? done * kWidth / total : kWidth;
            // The carriage return draws each state over the one before; the line is ended only
            // when the last play is done.
            err << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
                << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] " << done
                << "/" << total << " plays" << (done == total ? "\n" : "") << std::flush;
        };
    }
    SimulationRun run = Simulate(plan.request, plan.setup, plan.catalogue, progress);
    if (!run.tally) {
        err << "chromalift: " << run.failure << "\n";
        return std::nullopt;
    }
    // Goes to err, so that out carries nothing but the report or the JSON.
    for (const std::filesystem::path& file : run.replays)
        err << "chromalift: wrote " << file.string() << "\n";
    // The tally is a member of run, which a plain return would copy; the move hands it over.
    return std::move(run.tally);
}

// Exit status 2 means that the request could not be planned, 1 that the run failed, 0 that the
// result was written to out.
int RunSimulate(const Options& options, const std::filesystem::path& executablePath,
                std::vector<Engine::SceneBuilder> scenes, std::ostream& out, std::ostream& err) {
    const std::optional<SimulationPlan> plan =
        PlanSimulation(options, executablePath, std::move(scenes), err);
    if (!plan) return 2;
    const std::optional<SimulationTally> tally = RunPlan(*plan, err);
    if (!tally) return 1;
    if (options.json)
        out << tally->ToJson();
    else
        WriteSimulationReport(*tally, out);
    return 0;
}

// The first file's tally is the base and the others are merged into it in the order given. The
// first file that cannot be read, parsed or merged ends the command with status 1, before anything
// is written to out.
int RunMerge(const Options& options, std::ostream& out, std::ostream& err) {
    std::optional<SimulationTally> merged;
    for (const std::string& file : options.merge) {
        std::string why;
        const std::optional<std::string> text = ReadTextFile(file, kMaxResultBytes, &why);
        if (!text) {
            err << "chromalift: " << file << ": " << why << "\n";
            return 1;
        }
        std::optional<SimulationTally> tally = SimulationTally::FromJson(*text, &why);
        if (!tally) {
            err << "chromalift: " << file << ": " << why << "\n";
            return 1;
        }
        if (!merged) {
            merged = std::move(tally);
        } else if (!merged->Merge(*tally, &why)) {
            err << "chromalift: " << file << ": " << why << "\n";
            return 1;
        }
    }
    // Only a warning: the partial result is still written and the status stays 0, so a script must
    // read err to notice it.
    if (!merged->complete())
        err << "chromalift: warning: " << merged->shards.size() << " of " << merged->shardCount
            << " shards merged; the result lacks the plays of the others\n";
    if (options.json)
        out << merged->ToJson();
    else
        WriteSimulationReport(*merged, out);
    return 0;
}

// Finds the limit in two passes: one wide run gives a first candidate, then that limit and the
// ones above it are played until one holds. Status 2 is for a request that cannot be planned, 1
// for a failed run or a target not reached.
int RunTuneMoves(const Options& options, const std::filesystem::path& executablePath,
                 std::vector<Engine::SceneBuilder> scenes, std::ostream& out, std::ostream& err) {
    if (options.levelList.size() != 1 || options.allLevels) {
        err << "chromalift: --tune-moves tunes one level: give --level K once\n";
        return 2;
    }
    if (options.bots.size() > 1) {
        err << "chromalift: --tune-moves tunes for one bot; give --bot once\n";
        return 2;
    }
    std::optional<SimulationPlan> plan =
        PlanSimulation(options, executablePath, std::move(scenes), err);
    if (!plan) return 2;
    // PlanSimulation adds the levels of --level before those from --entry, so the first one is the
    // level to tune.
    const int level = plan->request.levels.front();
    const int entry = GetCatalogueIndex(level);
    // Indexing is in range because the plan has already checked that the catalogue has this entry.
    const int current = plan->catalogue.levels[static_cast<std::size_t>(entry)].move;
    const std::string bot = PersonaName(plan->request.bots.front());

    // One run at a generous limit gives the whole curve, as an upper bound: a play does not
    // depend on the limit until the limit is reached, so under limit L it can only win if it won
    // in L moves or fewer; it may still lose there, when the win came from a cascade that the
    // last goal particle's landing would cut short (or, for the planner, from weighing spare
    // moves). So the curve's answer is the least limit that can do, and the limits from there up
    // are played for real until one reaches the target.
    auto playAt = [&](int limit) -> std::optional<LevelTally> {
        // The limit is changed in copies, so every call starts from the unedited plan and no limit
        // carries over to the next.
        Levels::LevelList edited = plan->catalogue;
        edited.levels[static_cast<std::size_t>(entry)].move = limit;
        // The map is shared through the plan, so a new one is made and the level text is replaced
        // only there.
        auto texts = std::make_shared<Resources::TextMap>(*plan->setup.texts);
        (*texts)["level"] = Levels::WriteLevelList(edited);
        SimulationPlan at = *plan;
        at.setup.texts = std::move(texts);
        at.catalogue = std::move(edited);
        // The seed and the number of plays stay those of the plan, so the runs differ only in the
        // move limit.
        std::optional<SimulationTally> tally = RunPlan(at, err);
        if (!tally) return std::nullopt;
        return tally->levels.front();
    };
    // A limit of 20 gives max(40, 30) = 40, and 6 gives max(12, 16) = 16, where doubling alone
    // would leave little room. A limit of 300 would give 600 and is held at 500.
    const int ceiling = std::min(kTuneCap, std::max(2 * current, current + kTuneHeadroom));
    const std::optional<LevelTally> wide = playAt(ceiling);
    if (!wide) return 1;

    out << "level " << level << " (entry " << entry << "), bot " << bot << ", " << wide->plays
        << " plays from seed " << plan->request.seed << ", target " << options.target * 100.0
        << " %, the level's limit now " << current << "\n";
    out << "the curve, from one run at " << ceiling << " moves (wins within each limit):\n";
    out << "moves\twin rate\t95 % interval\n";
    std::optional<int> chosen;
    int winsSoFar = 0;
    for (int limit = 1; limit <= ceiling; ++limit) {
        // The histogram may be shorter than the ceiling; limits past its end add no wins and keep
        // the sum so far.
        if (static_cast<std::size_t>(limit) < wide->winMovesHistogram.size())
            winsSoFar += wide->winMovesHistogram[static_cast<std::size_t>(limit)];
        // Rows before the first win are left out. It also means that plays is above 0 when the
        // rate is worked out below.
        if (winsSoFar == 0) continue;
        const double rate = double(winsSoFar) / wide->plays;
        const RateInterval ci = WilsonInterval(winsSoFar, wide->plays);
        char line[128];
        std::snprintf(line, sizeof line, "%d\t%.1f %%\t%.1f-%.1f %%\n", limit, rate * 100.0,
                      ci.low * 100.0, ci.high * 100.0);
        out << line;
        // Only the first limit to reach the target is kept. The rate compared is the plain share
        // of wins; the interval is just printed.
        if (!chosen && rate >= options.target) chosen = limit;
        // With 18 chosen, the rows for 19, 20 and 21 are still printed, then the loop ends.
        if (chosen && limit >= *chosen + 3) break;  // the curve past the answer says little more
    }
    // The curve is an upper bound, so when it stays below the target up to the ceiling, there is
    // no use in playing the limits one by one.
    if (!chosen) {
        out << "no limit up to " << ceiling << " reaches the target\n";
        return 1;
    }
    int limit = *chosen;
    // The loop ends by reaching the target, by giving up or by a failed run. From 18 it plays at
    // most six limits, 18 to 23, as tries goes from 0 to 5.
    for (int tries = 0;; ++tries) {
        const std::optional<LevelTally> check = playAt(limit);
        if (!check) return 1;
        const double rate = double(check->wins) / std::max(check->plays, 1);
        char line[160];
        std::snprintf(line, sizeof line, "played at %d moves: %d of %d won (%.1f %%)\n", limit,
                      check->wins, check->plays, 100.0 * rate);
        out << line;
        if (rate >= options.target) break;
        // Stops at the ceiling as well, because the curve says nothing about limits beyond it.
        if (tries == kTuneRechecks || limit >= ceiling) {
            out << "no limit up to " << limit << " reaches the target when played\n";
            return 1;
        }
        ++limit;
    }
    // The answer is the limit that was played and held, which may be higher than the one read off
    // the curve.
    chosen = limit;
    out << "smallest move limit reaching the target: " << *chosen << "\n";
    return 0;
}

}  // namespace cl
