// SPDX-License-Identifier: MIT
// `chromalift --screenshot FILE --frames N [--level L] [--seed S]`: plays N frames of the game at
// the headless frame step, offscreen (no display server needed), and writes the last frame as a
// PNG. Like headless runs it uses a fresh temporary data directory unless one is given. With
// --autoplay the bot plays during the run, so a picture can show real play: it plays --levels
// attempts (1 unless given) and then leaves the last one's end screen as it stands (with
// --continue it buys the continue whenever one is offered); --levels 0 only taps the start
// overlay away, so the level shows in play with no move made.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "app/CommandLine.hpp"
#include "platform/SceneBuilder.hpp"
#include "platform/render/PixelImage.hpp"

namespace cl {

class Window;

// The size of the written picture unless --width and --height say otherwise: the default window's.
// The frame is drawn at twice the size and scaled down, which smooths every edge.
inline constexpr int kScreenshotWidth = 540;
inline constexpr int kScreenshotHeight = 960;

// What RunScreenshot does once the file is written. A caller that goes on gets everything taken
// down. The command line instead ends the process once the game is taken down: the GL driver's
// context, buffers and threads are left to the exit, which reclaims them sooner than taking them
// down one by one.
enum class AfterScreenshot { Return, EndProcess };

// Returns the exit status: 0 once the file is written; 1 when no offscreen window could be made
// or the file could not be written (with the reason on err).
int RunScreenshot(const Options& options, const std::filesystem::path& executablePath,
                  std::vector<SceneBuilder> scenes, std::ostream& out, std::ostream& err,
                  AfterScreenshot after = AfterScreenshot::Return);

// The window's viewport at half its size, top row first, each pixel the mean of four (odd edges
// dropped).
PixelImage ReadHalvedViewport(const Window& window);

}  // namespace cl
