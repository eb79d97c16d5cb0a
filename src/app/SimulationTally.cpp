// SPDX-License-Identifier: MIT
#include "app/SimulationTally.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>

#include "levels/BlockType.hpp"

namespace cl {
namespace {

using nlohmann::json;
// Written in the order of the fields below, so people can read the file too.
using ordered = nlohmann::ordered_json;

// The document's name and shape version; a reader refuses anything else.
constexpr const char* kFormat = "chromalift-simulation";
constexpr int kVersion = 1;

// Grows the histogram just far enough to hold the value, filling the gap with zeros: adding 3 to
// an empty one gives {0, 0, 0, 1}. Negative values are counted at 0, which keeps the index valid.
void AddAt(std::vector<int>& histogram, int value, int count = 1) {
    if (value < 0) value = 0;
    if (histogram.size() <= static_cast<std::size_t>(value))
        histogram.resize(static_cast<std::size_t>(value) + 1, 0);
    histogram[static_cast<std::size_t>(value)] += count;
}

// Adds bin by bin and skips empty bins, so zeros at the end of from do not lengthen into. {0, 2}
// and {1, 0, 0, 3} add up to {1, 2, 0, 3}.
void AddHistogram(std::vector<int>& into, const std::vector<int>& from) {
    for (std::size_t m = 0; m < from.size(); ++m)
        if (from[m]) AddAt(into, static_cast<int>(m), from[m]);
}

// An empty histogram gives an empty object, so a level without wins does not seem to have a median
// of 0 moves. FromJson does not read these values back; they are worked out anew from the
// histograms.
ordered StatsOf(const std::vector<int>& histogram) {
    const int count = std::accumulate(histogram.begin(), histogram.end(), 0);
    if (count == 0) return ordered::object();
    return {{"median", HistogramMedian(histogram)},
            {"p10", HistogramQuantile(histogram, 0.10)},
            {"p25", HistogramQuantile(histogram, 0.25)},
            {"p75", HistogramQuantile(histogram, 0.75)},
            {"p90", HistogramQuantile(histogram, 0.90)}};
}

}  // namespace

// LevelTally::Merge compares goal kinds as text, so results written with a changed name no longer
// merge with older ones. Two names differ from their enumerators: BOX is "brick" and RAINBOW is
// "any".
std::string GoalKindName(int blockType) {
    switch (static_cast<BlockType>(blockType)) {
        case BlockType::RED:
            return "red";
        case BlockType::YELLOW:
            return "yellow";
        case BlockType::GREEN:
            return "green";
        case BlockType::BLUE:
            return "blue";
        case BlockType::PURPLE:
            return "purple";
        case BlockType::TURQUESE:
            return "turquoise";
        case BlockType::PINK:
            return "pink";
        case BlockType::ORANGE:
            return "orange";
        case BlockType::BOX:
            return "brick";
        case BlockType::RAINBOW:
            return "any";
        default:
            return "other";
    }
}

// The goals must be filled in beforehand, in the same order as those of the play, because they are
// matched by index. The move limit is overwritten by each play, so one tally should take plays of
// a single limit.
void LevelTally::Add(const AttemptResult& play) {
    ++plays;
    moveLimit = play.moveLimit;
    AddAt(movesHistogram, play.movesUsed);
    if (play.won) {
        ++wins;
        AddAt(winMovesHistogram, play.movesUsed);
    } else if (play.missedByOne) {
        ++missedByOne;
    }
    // Each pair holds the amount collected and the target: 22 of 20 counts as met, 19 of 20 does
    // not. Lost plays count here too, so a goal can be met more often than the level is won.
    for (std::size_t g = 0; g < play.goals.size() && g < goals.size(); ++g)
        if (play.goals[g].first >= play.goals[g].second) ++goals[g].met;
    goalProgress += play.goalProgress;
    goalProgressByCascades += play.goalProgressByCascades;
}

// All comparisons come before the first change, which is what leaves this tally untouched when the
// result is false.
bool LevelTally::Merge(const LevelTally& other) {
    if (other.level != level || other.bot != bot || other.entry != entry ||
        other.goals.size() != goals.size())
        return false;
    // A tally without plays may still have the default limit of 0, so limits are compared only
    // when both sides have plays.
    if (plays && other.plays && other.moveLimit != moveLimit) return false;
    // Goals are compared position by position; the same goals in another order do not match.
    for (std::size_t g = 0; g < goals.size(); ++g)
        if (goals[g].kind != other.goals[g].kind || goals[g].target != other.goals[g].target)
            return false;
    // Has to run before plays is added to, since it asks whether this side was still empty.
    if (!plays) moveLimit = other.moveLimit;
    plays += other.plays;
    wins += other.wins;
    missedByOne += other.missedByOne;
    goalProgress += other.goalProgress;
    goalProgressByCascades += other.goalProgressByCascades;
    AddHistogram(movesHistogram, other.movesHistogram);
    AddHistogram(winMovesHistogram, other.winMovesHistogram);
    for (std::size_t g = 0; g < goals.size(); ++g)
        goals[g].met += other.goals[g].met;
    return true;
}

// The pointer leads into the levels vector, so adding a level can invalidate it.
LevelTally* SimulationTally::Find(int level, int entry, const std::string& bot) {
    for (LevelTally& t : levels)
        if (t.level == level && t.entry == entry && t.bot == bot) return &t;
    return nullptr;
}

// Losses, win rate, interval and the moves statistics are written for the reader's convenience.
// FromJson takes back just the counts, histograms and goals from which they follow.
std::string SimulationTally::ToJson() const {
    ordered results = ordered::array();
    for (const LevelTally& t : levels) {
        const RateInterval ci = WilsonInterval(t.wins, t.plays);
        ordered goals = ordered::array();
        for (const GoalTally& g : t.goals)
            goals.push_back({{"kind", g.kind}, {"target", g.target}, {"met", g.met}});
        // A level of -1 is written as null, which FromJson turns back into -1. The win rate of a
        // level without plays is written as 0.
        results.push_back({
            {"level", t.level < 0 ? ordered() : ordered(t.level)},
            {"entry", t.entry},
            {"bot", t.bot},
            {"move_limit", t.moveLimit},
            {"plays", t.plays},
            {"wins", t.wins},
            {"losses", t.losses()},
            {"missed_by_one", t.missedByOne},
            {"win_rate", t.plays ? double(t.wins) / t.plays : 0.0},
            {"win_rate_low", ci.low},
            {"win_rate_high", ci.high},
            {"moves", StatsOf(t.movesHistogram)},
            {"win_moves", StatsOf(t.winMovesHistogram)},
            {"moves_histogram", t.movesHistogram},
            {"win_moves_histogram", t.winMovesHistogram},
            {"goals", goals},
            {"goal_progress", t.goalProgress},
            {"goal_progress_by_cascades", t.goalProgressByCascades},
        });
    }
    // With 4 of 4 shards held this writes count 1 and shards [0]; with 2 of 4 it keeps the real
    // count and list, so that the missing shards can still be merged in later.
    const ordered doc = {{"format", kFormat},
                         {"version", kVersion},
                         {"seed", seed},
                         {"plays_per_level", playsPerLevel},
                         {"shard_count", complete() ? 1 : shardCount},
                         {"shards", complete() ? std::vector<int>{0} : shards},
                         {"complete", complete()},
                         {"results", results}};
    return doc.dump(1) + "\n";
}

std::optional<SimulationTally> SimulationTally::FromJson(const std::string& text,
                                                         std::string* error) {
    // The last argument turns exceptions off, so broken text comes back as a discarded value,
    // which is checked below.
    const json doc = json::parse(text, nullptr, false);
    auto fail = [&](const std::string& why) -> std::optional<SimulationTally> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON document");
    if (doc.value("format", "") != kFormat || doc.value("version", 0) != kVersion)
        return fail("not a simulation result of this version (format \"" + std::string(kFormat) +
                    "\", version " + std::to_string(kVersion) + ")");
    // A missing key and a value of the wrong type both throw a json::exception, so the single
    // catch below turns either into an error message.
    try {
        SimulationTally tally;
        tally.seed = doc.at("seed").get<std::uint32_t>();
        tally.playsPerLevel = doc.at("plays_per_level").get<int>();
        tally.shardCount = doc.at("shard_count").get<int>();
        tally.shards = doc.at("shards").get<std::vector<int>>();
        for (const json& r : doc.at("results")) {
            LevelTally t;
            t.level = r.at("level").is_null() ? -1 : r.at("level").get<int>();
            t.entry = r.at("entry").get<int>();
            t.bot = r.at("bot").get<std::string>();
            t.moveLimit = r.at("move_limit").get<int>();
            t.plays = r.at("plays").get<int>();
            t.wins = r.at("wins").get<int>();
            t.missedByOne = r.at("missed_by_one").get<int>();
            // Results from before the cascade count read as none.
            t.goalProgress = r.value("goal_progress", 0LL);
            t.goalProgressByCascades = r.value("goal_progress_by_cascades", 0LL);
            t.movesHistogram = r.at("moves_histogram").get<std::vector<int>>();
            t.winMovesHistogram = r.at("win_moves_histogram").get<std::vector<int>>();
            for (const json& g : r.at("goals"))
                t.goals.push_back({g.at("kind").get<std::string>(), g.at("target").get<int>(),
                                   g.at("met").get<int>()});
            const auto negative = [](int v) { return v < 0; };
            // The counts must fit together: more wins than plays would make losses() negative. As
            // the cascade part is at least 0 and at most the whole, the whole cannot be negative
            // either.
            if (t.plays < 0 || t.wins < 0 || t.wins > t.plays || t.missedByOne < 0 ||
                t.goalProgressByCascades < 0 || t.goalProgressByCascades > t.goalProgress ||
                std::any_of(t.movesHistogram.begin(), t.movesHistogram.end(), negative) ||
                std::any_of(t.winMovesHistogram.begin(), t.winMovesHistogram.end(), negative))
                return fail("level " + std::to_string(t.level) + ": counts out of range");
            tally.levels.push_back(std::move(t));
        }
        // A count of 0 with an empty shard list would otherwise pass as complete.
        if (tally.shardCount < 1) return fail("shard_count below 1");
        return tally;
    } catch (const json::exception& e) {
        return fail(std::string("a field is missing or of the wrong type (") + e.what() + ")");
    }
}

// Either all of other is added or nothing is: the work is done on a copy that replaces this tally
// after the last check has passed.
bool SimulationTally::Merge(const SimulationTally& other, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (other.seed != seed || other.playsPerLevel != playsPerLevel ||
        other.shardCount != shardCount)
        return fail("the results come from different runs (seed, plays or shard count differ)");
    // Adding the same shard again would count its plays twice. Two complete documents are refused
    // here as well, since both hold shard 0.
    for (int s : other.shards)
        if (std::find(shards.begin(), shards.end(), s) != shards.end())
            return fail("shard " + std::to_string(s) + " is given twice");
    SimulationTally merged = *this;
    for (const LevelTally& t : other.levels) {
        // Looked up afresh for every level, because the push_back below may move the vector's
        // elements.
        LevelTally* mine = merged.Find(t.level, t.entry, t.bot);
        // A level, entry and bot not held yet is appended after the present ones, so the order of
        // merging can decide the order of the rows.
        if (!mine) {
            merged.levels.push_back(t);
        } else if (!mine->Merge(t)) {
            return fail("level " + std::to_string(t.level) + " (" + t.bot +
                        ") was played with another move limit or other goals");
        }
    }
    merged.shards.insert(merged.shards.end(), other.shards.begin(), other.shards.end());
    // Sorting makes the list independent of the merge order: {2} and {0, 1} give {0, 1, 2}.
    std::sort(merged.shards.begin(), merged.shards.end());
    *this = std::move(merged);
    return true;
}

double HistogramQuantile(const std::vector<int>& histogram, double q) {
    const long long count = std::accumulate(histogram.begin(), histogram.end(), 0LL);
    if (count == 0) return 0.0;
    // Ranks count from 1, so q = 0 is raised to rank 1 and gives the smallest value present; rank
    // 0 would stop at bin 0 even if that is empty.
    const long long rank = std::max(1LL, static_cast<long long>(std::ceil(q * count)));
    long long seen = 0;
    for (std::size_t m = 0; m < histogram.size(); ++m) {
        seen += histogram[m];
        if (seen >= rank) return static_cast<double>(m);
    }
    return static_cast<double>(histogram.size() - 1);
}

// Differs from the 0.5 quantile for even counts: {0, 1, 0, 1} has the values 1 and 3, so the
// median is 2, while HistogramQuantile gives 1.
double HistogramMedian(const std::vector<int>& histogram) {
    const long long count = std::accumulate(histogram.begin(), histogram.end(), 0LL);
    if (count == 0) return 0.0;
    // The values at ranks count/2 and count/2 + 1 (from 1) for an even count, the middle one else.
    auto valueAtRank = [&](long long rank) {
        long long seen = 0;
        for (std::size_t m = 0; m < histogram.size(); ++m) {
            seen += histogram[m];
            if (seen >= rank) return static_cast<double>(m);
        }
        return static_cast<double>(histogram.size() - 1);
    };
    // Integer division finds the middle: 5 values give rank 3, and 6 values give the mean of ranks
    // 3 and 4.
    if (count % 2) return valueAtRank(count / 2 + 1);
    return (valueAtRank(count / 2) + valueAtRank(count / 2 + 1)) / 2.0;
}

}  // namespace cl
