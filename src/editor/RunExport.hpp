// SPDX-License-Identifier: MIT
// RunExport: the simulation the editor shows, written out for a spreadsheet or a script: a CSV
// of the run by moves (attempts that used m moves, wins in m moves, the win rate within each
// limit with its 95 % interval) and a JSON document of the whole run, with the tune's curve when
// one was made for the level. The chart itself is read back from the window as a PNG.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor/SimulatorRun.hpp"

namespace cl {

struct ExportedTune {
    double target = 0.0;
    int ceiling = 0;  // the limit the long run was played at
    int plays = 0;
    std::vector<LimitPoint> curve;
    std::optional<int> chosen;
};

struct ExportedRun {
    int entry = 0;           // the catalogue entry
    std::uint32_t seed = 0;  // of play 0
    SimulatedLevel run;
    std::optional<ExportedTune> tune;
};

std::string RunCsv(const ExportedRun& exported);
std::string RunJson(const ExportedRun& exported);
// "level-12-casual-1000-plays", the stem of the files written for a run.
std::string ExportStem(const ExportedRun& exported);

}  // namespace cl
