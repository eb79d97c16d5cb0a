// SPDX-License-Identifier: MIT
#include "app/SimulationReport.hpp"

#include <cstdio>
#include <string>

namespace cl {
namespace {

// Prints a tally as a text table: a line about the run, a header, then one row per level tally.
// Rates, intervals and quantiles are worked out here from the raw counts, and the tally itself is
// not changed. The cells of a row are built as strings first, so that a rate without a denominator
// can become "-". One format string then sets them in columns, and its widths have to match those
// of the header.
std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", share * 100.0);
    return text;
}

// Whole values lose their decimals, while the median of an even count may end in a half: 12 gives
// "12" and 12.5 gives "12.5".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, value == static_cast<int>(value) ? "%.0f" : "%.1f", value);
    return text;
}

}  // namespace

void WriteSimulationReport(const SimulationTally& tally, std::ostream& out) {
    out << "seed " << tally.seed << ", " << tally.playsPerLevel << " plays per level and bot";
    if (tally.shardCount > 1)
        out << ", " << tally.shards.size() << " of " << tally.shardCount << " shards"
            << (tally.complete() ? "" : " (incomplete: some plays are missing)");
    out << "\n";
    char line[512];
    std::snprintf(line, sizeof line, "%-6s %-5s %-8s %6s %6s %8s %-13s %-15s %-14s %-9s %s\n",
                  "level", "entry", "bot", "plays", "wins", "won", "95 % interval", "moves of wins",
                  "missed by one", "cascades", "goals met");
    out << line;
    for (const LevelTally& t : tally.levels) {
        const RateInterval ci = WilsonInterval(t.wins, t.plays);
        // Cuts the two characters " %" off the lower bound, so 0.412 and 0.587 read "41.2-58.7 %".
        const std::string interval =
            Percent(ci.low).substr(0, Percent(ci.low).size() - 2) + "-" + Percent(ci.high);
        std::string moves = "-";
        // Median, 10 % and 90 % quantiles, then the limit, as in "14 [11-18]/20". Without wins the
        // quantiles would be 0, hence the dash.
        if (t.wins)
            moves = Number(HistogramMedian(t.winMovesHistogram)) + " [" +
                    Number(HistogramQuantile(t.winMovesHistogram, 0.10)) + "-" +
                    Number(HistogramQuantile(t.winMovesHistogram, 0.90)) + "]/" +
                    std::to_string(t.moveLimit);
        // The share is of the losses, not of the plays: 3 of 12 losses gives "3 (25.0 %)".
        const std::string missed = t.losses()
                                       ? std::to_string(t.missedByOne) + " (" +
                                             Percent(double(t.missedByOne) / t.losses()) + ")"
                                       : "-";
        std::string goals;
        for (const GoalTally& g : t.goals)
            goals += (goals.empty() ? "" : ", ") + std::to_string(g.target) + " " + g.kind + " " +
                     (t.plays ? Percent(double(g.met) / t.plays) : "-");
        const std::string level = t.level < 0 ? "-" : std::to_string(t.level);
        // The share of the goal progress that cascades made rather than the moves themselves.
        const std::string cascades =
            t.goalProgress ? Percent(double(t.goalProgressByCascades) / t.goalProgress) : "-";
        std::snprintf(line, sizeof line, "%-6s %-5d %-8s %6d %6d %8s %-13s %-15s %-14s %-9s %s\n",
                      level.c_str(), t.entry, t.bot.c_str(), t.plays, t.wins,
                      (t.plays ? Percent(double(t.wins) / t.plays) : std::string("-")).c_str(),
                      interval.c_str(), moves.c_str(), missed.c_str(), cascades.c_str(),
                      goals.c_str());
        out << line;
    }
}

}  // namespace cl
