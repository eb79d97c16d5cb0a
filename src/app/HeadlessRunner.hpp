// The headless runner: steps the game at a fixed frame time with no window and no sleeping, in a
// fresh temporary data directory unless one is given, so it never touches a player's progress.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "app/CommandLine.hpp"
#include "platform/Engine.hpp"

namespace cl {

// The fixed frame time of headless runs.
inline constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

// Runs `chromalift --headless`: loads scene 0 and steps options.frames frames. Returns the exit
// status.
int RunHeadless(const Options& options, const std::filesystem::path& executablePath,
                std::vector<Engine::SceneBuilder> scenes, std::ostream& out, std::ostream& err);

}  // namespace cl
