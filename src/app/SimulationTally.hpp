// SPDX-License-Identifier: MIT
// SimulationTally: what the level simulator counted, per level and persona, in a form that adds
// up: plain counts and histograms (never means or medians), so shards played on many machines
// merge into exactly the result of one run. Read and written as the `--simulate --json` document.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayBot.hpp"
#include "editor/Charts.hpp"

namespace cl {

struct GoalTally {
    std::string kind;  // "red" ... "orange", "any", "brick"
    int target = 0;
    int met = 0;  // plays that collected the target or more
};

// The plays of one level by one persona.
struct LevelTally {
    int level = 0;  // the player's level number played; -1 for an entry no level number plays
    int entry = 0;  // the catalogue entry it plays
    std::string bot;
    int moveLimit = 0;
    int plays = 0;
    int wins = 0;
    int missedByOne = 0;                 // losses one more move would have won
    std::vector<int> movesHistogram;     // [m]: plays that used m moves
    std::vector<int> winMovesHistogram;  // [m]: wins in m moves
    std::vector<GoalTally> goals;
    // Goal progress over all plays, and the part of it cascades made.
    long long goalProgress = 0;
    long long goalProgressByCascades = 0;

    void Add(const AttemptResult& play);
    // Adds another tally of the same level and persona. False (and nothing changed) when they
    // do not match: another level, persona, move limit or goals.
    bool Merge(const LevelTally& other);
    int losses() const { return plays - wins; }
};

// The whole result of a run (or of merged shards).
struct SimulationTally {
    std::uint32_t seed = 1;
    int playsPerLevel = 0;  // plays asked for per level and persona, over all shards
    int shardCount = 1;
    std::vector<int> shards{0};      // the shards this tally holds
    std::vector<LevelTally> levels;  // by level in the order asked, then persona

    LevelTally* Find(int level, int entry, const std::string& bot);

    // A complete tally is written as the one run it adds up to (shard count 1, shard 0), so
    // merged shards and a run on one machine give the same document, byte for byte.
    std::string ToJson() const;
    // Reads a document ToJson wrote; none with *error when it is not one.
    static std::optional<SimulationTally> FromJson(const std::string& text, std::string* error);
    // Adds the shards of other. False with *error when the runs differ (seed, plays, shard count,
    // levels) or a shard is held twice.
    bool Merge(const SimulationTally& other, std::string* error);
    bool complete() const { return static_cast<int>(shards.size()) == shardCount; }
};

// Statistics of a tally, for the report (the win rate's interval is the editor's WilsonInterval).
// The q-quantile (0..1) of the values a histogram counts: the smallest m with at least q of the
// count at or below it; the median of an even count is the mean of the two middle values.
double HistogramQuantile(const std::vector<int>& histogram, double q);
double HistogramMedian(const std::vector<int>& histogram);

// "red" ... "orange", "any", "brick": the goal kind of a goal's BlockType value.
std::string GoalKindName(int blockType);

}  // namespace cl
