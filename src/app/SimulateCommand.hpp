// SPDX-License-Identifier: MIT
// The level simulator's commands: `--simulate` (rate levels with many bot plays), `--merge`
// (combine the JSON results of shards into one report) and `--tune-moves` (the smallest move limit
// of a level whose win rate reaches a target).
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/Simulator.hpp"
#include "platform/SceneBuilder.hpp"

namespace cl {

// Everything a simulation needs from the command line and the level file, or why it cannot run
// (said on err). Levels that no player could finish are refused here, before any play.
struct SimulationPlan {
    SimulationRequest request;
    PlaySetup setup;
    Levels::LevelList catalogue;
    std::string levelText;  // the level file as read
};
std::optional<SimulationPlan> PlanSimulation(const Options& options,
                                             const std::filesystem::path& executablePath,
                                             std::vector<SceneBuilder> scenes, std::ostream& err);

// Plays the plan with a progress bar on err when err is a terminal; reports a failed play on err.
std::optional<SimulationTally> RunPlan(const SimulationPlan& plan, std::ostream& err);

// `chromalift --simulate`: exit status 0, 1 when a play failed, 2 for a bad request.
int RunSimulate(const Options& options, const std::filesystem::path& executablePath,
                std::vector<SceneBuilder> scenes, std::ostream& out, std::ostream& err);

// `chromalift --merge FILE...`: exit status 0, or 1 when a file cannot be read or merged.
int RunMerge(const Options& options, std::ostream& out, std::ostream& err);

// `chromalift --tune-moves --level K [--bot B] [--target T]`: plays the level at move limits
// from the smallest that can win up, prints each limit's win rate (the curve) and the smallest
// limit whose win rate reaches the target. Exit status 0 when one does, 1 when none up to the
// search's ceiling does, 2 for a bad request.
int RunTuneMoves(const Options& options, const std::filesystem::path& executablePath,
                 std::vector<SceneBuilder> scenes, std::ostream& out, std::ostream& err);

}  // namespace cl
