// SPDX-License-Identifier: MIT
#include "editor/RunExport.hpp"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "editor/Charts.hpp"

namespace cl {
namespace {

// Turns a finished simulation into text: RunCsv gives one row per number of moves, RunJson one
// document with the settings, counts, goals and curves. Both add up wins by move and put a Wilson
// interval around each rate, so a row or point tells how often the level is won within that many
// moves. The CSV rounds its rates to four decimals, while the JSON keeps the numbers as they are.
// Nothing here touches the disk; callers get strings, and ExportStem gives a name to go with them.
std::string Rate(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// Moves outside the histogram count as 0, so the two histograms of a run may differ in length.
int At(const std::vector<int>& histogram, int m) {
    return m >= 0 && m < static_cast<int>(histogram.size()) ? histogram[static_cast<std::size_t>(m)]
                                                            : 0;
}

// plays is the number of plays behind the whole curve, the same for each point; a tune's curve
// needs the tune's plays, not the run's.
nlohmann::json CurveJson(const std::vector<LimitPoint>& curve, int plays) {
    nlohmann::json points = nlohmann::json::array();
    for (const LimitPoint& p : curve) {
        const RateInterval ci = WilsonInterval(p.wins, plays);
        points.push_back({{"moves", p.moves},
                          {"wins", p.wins},
                          {"win_rate", p.rate},
                          {"win_rate_low", ci.low},
                          {"win_rate_high", ci.high}});
    }
    return points;
}

}  // namespace

std::string ExportStem(const ExportedRun& exported) {
    return "level-" + std::to_string(exported.entry) + "-" + exported.run.bot + "-" +
           std::to_string(exported.run.plays) + "-plays";
}

std::string RunCsv(const ExportedRun& exported) {
    const SimulatedLevel& run = exported.run;
    std::string csv =
        "moves,attempts_using,wins_using,win_rate_within,win_rate_low,win_rate_high\n";
    // The rows go on to the longest of the three, so attempts that went past the move limit still
    // show. The sizes are cast before the subtraction: an empty histogram gives -1 instead of a
    // huge unsigned number.
    const int last = std::max({run.moveLimit, static_cast<int>(run.movesHistogram.size()) - 1,
                               static_cast<int>(run.winMovesHistogram.size()) - 1});
    int wins = 0;
    for (int m = 1; m <= last; ++m) {
        // A running sum: with 10 plays and winning moves {0, 2, 3}, row 1 has 2 wins and rate
        // 0.2000, row 2 has 5 wins and rate 0.5000.
        wins += At(run.winMovesHistogram, m);
        const RateInterval ci = WilsonInterval(wins, run.plays);
        csv += std::to_string(m) + "," + std::to_string(At(run.movesHistogram, m)) + "," +
               std::to_string(At(run.winMovesHistogram, m)) + "," +
               Rate(run.plays > 0 ? static_cast<double>(wins) / run.plays : 0.0) + "," +
               Rate(ci.low) + "," + Rate(ci.high) + "\n";
    }
    return csv;
}

std::string RunJson(const ExportedRun& exported) {
    const SimulatedLevel& run = exported.run;
    nlohmann::json goals = nlohmann::json::array();
    for (const SimulatedGoal& g : run.goals)
        goals.push_back({{"kind", g.kind}, {"target", g.target}, {"met", g.met}});
    nlohmann::json doc = {
        {"format", "chromalift-editor-run"},
        {"version", 1},
        {"entry", exported.entry},
        {"bot", run.bot},
        {"seed", exported.seed},
        {"move_limit", run.moveLimit},
        {"plays", run.plays},
        {"wins", run.wins},
        {"win_rate", run.winRate()},
        {"win_rate_low", run.winRateLow},
        {"win_rate_high", run.winRateHigh},
        {"moves_histogram", run.movesHistogram},
        {"win_moves_histogram", run.winMovesHistogram},
        {"goals", goals},
        {"curve", CurveJson(WinRateByLimit(run), run.plays)},
    };
    if (exported.tune) {
        const ExportedTune& tune = *exported.tune;
        // A tune that settled on no limit writes chosen as null, so the key is there in either
        // case.
        doc["tune"] = {{"target", tune.target},
                       {"ceiling", tune.ceiling},
                       {"plays", tune.plays},
                       {"chosen", tune.chosen ? nlohmann::json(*tune.chosen) : nlohmann::json()},
                       {"curve", CurveJson(tune.curve, tune.plays)}};
    }
    return doc.dump(2) + "\n";
}

}  // namespace cl
