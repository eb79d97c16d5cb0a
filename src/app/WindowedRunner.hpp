// SPDX-License-Identifier: MIT
// The game in a window: `chromalift` with no tool flag. Opens the portrait window with sound and
// controller rumble, loads the play scene (the editor with --editor) and runs the windowed frame
// loop until the player closes the window or the process is told to stop.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "app/CommandLine.hpp"
#include "platform/SceneBuilder.hpp"

namespace cl {

// Plays in the player's data directory (or --data-dir), seeded from the clock unless --seed is
// given (the seed is printed so a reported game can be replayed). Returns the exit status: 0 after
// a clean close, 1 when no window could be opened.
int RunWindowed(const Options& options, const std::filesystem::path& executablePath,
                std::vector<SceneBuilder> scenes, std::ostream& out, std::ostream& err);

}  // namespace cl
