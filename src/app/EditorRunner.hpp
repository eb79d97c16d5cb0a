// SPDX-License-Identifier: MIT
// `chromalift --editor`: the level editor in a window. The editor scene shows the tiles in the
// game's view; Dear ImGui draws the controls and the simulation beside it. The editor edits the
// level file of the assets root (the source tree's when run from a build) and keeps no player
// data. With --screenshot FILE it renders offscreen instead: it opens --level (0 unless given),
// tunes its move limit to 60 % for the casual bot, simulates the limit chosen, and writes the
// window with the fields, the tuned curve and the results as a PNG.
#pragma once

#include <filesystem>
#include <ostream>

#include "app/CommandLine.hpp"

namespace cl {

// The editor's window size in points: landscape, so the controls sit beside the portrait view.
inline constexpr int kEditorWindowWidth = 1280;
inline constexpr int kEditorWindowHeight = 800;

// Returns the exit status: 0 after the window is closed (or the picture is written), 1 when no
// window could be opened or the picture could not be written.
int RunEditor(const Options& options, const std::filesystem::path& executablePath,
              std::ostream& out, std::ostream& err);

}  // namespace cl
