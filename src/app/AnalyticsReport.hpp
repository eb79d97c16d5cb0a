// SPDX-License-Identifier: MIT
// AnalyticsReport: players' own play read from their analytics logs (`analytics.jsonl`, one JSON
// object per line), per catalogue entry: attempts, wins, moves used and continues, to be read
// beside the simulator's figures for the same levels.
#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "platform/SceneBuilder.hpp"

namespace cl {

// What the logs say about one catalogue entry (levels from 29 on count under the entry they play).
struct PlayedLevel {
    int attempts = 0;  // one per "game_finished" record
    int wins = 0;
    int continues = 0;                   // "Use_Continue:Level_n" events
    std::vector<int> movesHistogram;     // [m]: attempts that ended after m moves
    std::vector<int> winMovesHistogram;  // [m]: wins in m moves
};

struct AnalyticsSummary {
    std::map<int, PlayedLevel> entries;  // by catalogue entry
    int files = 0;
    int records = 0;     // lines read as events
    int unreadable = 0;  // lines that are not a JSON object (a torn last line, say)
    int skipped = 0;     // events of other kinds, or naming no level this report knows
};

// Adds the log at `path` (a file, or a data directory holding analytics.jsonl). False with *error
// when it cannot be read at all; bad lines are counted, never fatal.
bool ReadAnalyticsLog(const std::filesystem::path& path, AnalyticsSummary& summary,
                      std::string* error);

// `chromalift --report-analytics LOG... [--simulated FILE | --bot B --plays N ...] [--json]`: the
// players' figures per entry and, beside them, the simulated ones (from the JSON result given, or
// from a simulation of the entries seen), as a table or a JSON document. Exit status 0, 1 when a log or the result cannot be read or a
// play fails, 2 for a bad request.
int RunReportAnalytics(const Options& options, const std::filesystem::path& executablePath,
                       std::vector<SceneBuilder> scenes, std::ostream& out, std::ostream& err);

}  // namespace cl
