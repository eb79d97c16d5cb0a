// SPDX-License-Identifier: MIT
// The headless runner: steps the game at a fixed frame time with no window and no sleeping, in a
// fresh temporary data directory unless one is given, so it never touches a player's progress.
// With --autoplay, the bot plays level attempts and reports each.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "app/CommandLine.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/Engine.hpp"

namespace cl {

// The fixed frame time of headless runs.
inline constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

// An engine set up as the command line asks, with scene 0 loaded. Owns the temporary data
// directory when none was given; it is removed with the session. When the given data directory
// is in use by another running copy of the game, the engine plays its progress without saving
// (shareData) or is null, the reason said on err.
struct HeadlessSession {
    std::optional<TemporaryDirectory> scratch;
    std::unique_ptr<Engine> engine;
};
HeadlessSession StartHeadlessSession(const Options& options,
                                     const std::filesystem::path& executablePath,
                                     std::vector<Engine::SceneBuilder> scenes, std::ostream& err,
                                     bool shareData = false);

// `chromalift --headless`: steps options.frames frames. Returns the exit status.
int RunHeadless(const Options& options, const std::filesystem::path& executablePath,
                std::vector<Engine::SceneBuilder> scenes, std::ostream& out, std::ostream& err);

// `chromalift --headless --autoplay`: the bot plays options.levels attempts; one line per attempt
// on out: attempt, level number, catalogue index, won or lost, moves used, move limit, simulated
// seconds, "continued" when a continue was bought, and with --report-goals a last field
// "goals=C/T,..." (each goal's collected and target count, in goal order). On a board where no
// move can ever be made the attempt's line says "stuck" instead of won or lost, stderr says why,
// and the run stops there. Exit status 0 unless the game failed (no board, a stuck board, or an
// attempt that does not end).
int RunAutoplay(const Options& options, const std::filesystem::path& executablePath,
                std::vector<Engine::SceneBuilder> scenes, std::ostream& out, std::ostream& err);

}  // namespace cl
