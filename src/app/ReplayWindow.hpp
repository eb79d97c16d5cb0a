// SPDX-License-Identifier: MIT
// `chromalift --replay FILE`: a replay played back in a window, frame by frame at its recorded
// frame times, then compared with the recorded end as the headless playback does; the last
// board stays on screen until the window is closed.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "app/CommandLine.hpp"
#include "platform/Engine.hpp"

namespace cl {

// Exit status 0 when the playback came to the recorded end, 1 when it did not, the replay
// cannot be read or there is no window; closing the window before the end stops it (status
// 1), closing it after ends the run.
int RunReplayWindowed(const Options& options, const std::filesystem::path& executablePath,
                      std::vector<Engine::SceneBuilder> scenes, std::ostream& out,
                      std::ostream& err);

}  // namespace cl
