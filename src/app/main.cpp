// SPDX-License-Identifier: MIT
// chromalift: the game, its headless runner and the designers' and testers' tools.
#include <iostream>
#include <variant>

#include "app/AnalyticsReport.hpp"
#include "app/CommandLine.hpp"
#include "app/EditorRunner.hpp"
#include "app/GameLanguage.hpp"
#include "app/HeadlessRunner.hpp"
#include "app/LevelTools.hpp"
#include "app/ReplayPlayback.hpp"
#include "app/ReplayWindow.hpp"
#include "app/ScreenshotRunner.hpp"
#include "app/SimulateCommand.hpp"
#include "app/StoreDump.hpp"
#include "app/WindowedRunner.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/HugePageHeap.hpp"
#include "platform/OneHeap.hpp"
#include "platform/Resources.hpp"
#include "scenes/SceneList.hpp"

// Picks one runner from the parsed options and returns its exit status. The tests run top to
// bottom and the first match returns, so their order is the precedence: with both editor and
// headless set, the editor runs. With no match, the game opens its window.
int main(int argc, char** argv) {
    const cl::ParseResult parsed = cl::ParseCommandLine(argc, argv);
    // A parse that already settled the outcome holds an int here. This test must come before the
    // std::get below, which throws on a variant holding the int.
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    const cl::Options& options = std::get<cl::Options>(parsed);
    const std::filesystem::path executable = cl::Resources::CurrentExecutable(argv[0]);

    if (!options.checkLevels.empty())
        return cl::RunCheckLevels(options.checkLevels, std::cout, std::cerr);
    if (!options.formatLevels.empty())
        return cl::RunFormatLevels(options.formatLevels, std::cout, std::cerr);
    // Falls back to the default directory just as RunWindowed does, so a dump without a data
    // directory looks where the windowed game keeps its progress.
    if (options.storeDump) {
        const std::filesystem::path dataDir = options.dataDir.empty()
                                                  ? cl::DefaultDataDirectory()
                                                  : std::filesystem::path(options.dataDir);
        return cl::RunStoreDump(dataDir, std::cout, std::cerr);
    }
    if (!options.reportAnalytics.empty())
        return cl::RunReportAnalytics(options, executable, cl::GameScenes(), std::cout, std::cerr);
    if (!options.merge.empty()) return cl::RunMerge(options, std::cout, std::cerr);
    if (options.tuneMoves)
        return cl::RunTuneMoves(options, executable, cl::GameScenes(), std::cout, std::cerr);
    if (options.simulate)
        return cl::RunSimulate(options, executable, cl::GameScenes(), std::cout, std::cerr);
    if (options.editor) return cl::RunEditor(options, executable, std::cout, std::cerr);
    // The tools above speak English; what the player sees takes the player's language.
    cl::ChooseGameLanguage(options.language, executable, std::cerr);
    // Tested ahead of the plain headless branch because a replay reads the same flag: replay with
    // headless plays back without a window and never reaches RunHeadless.
    if (!options.replay.empty())
        return options.headless ? cl::RunReplayHeadless(options, executable, cl::GameScenes(),
                                                        std::cout, std::cerr)
                                : cl::RunReplayWindowed(options, executable, cl::GameScenes(),
                                                        std::cout, std::cerr);
    // The heap call has to precede the run, whose allocations it is meant for; 64 MiB leaves room
    // above the roughly 50 MiB touched.
    if (!options.screenshot.empty()) {
        // The run touches some 50 MiB of fresh memory once and ends.
        cl::BackHeapWithHugePages(64 * 1024 * 1024);
        return cl::RunScreenshot(options, executable, cl::GameScenes(), std::cout, std::cerr,
                                 cl::AfterScreenshot::EndProcess);
    }
    // The bot always plays headless, at the fixed frame time.
    if (options.autoplay)
        return cl::RunAutoplay(options, executable, cl::GameScenes(), std::cout, std::cerr);
    // watchAutoplay is not tested in this function: without headless it falls through to
    // RunWindowed, which plays the bot in the window.
    if (options.headless)
        return cl::RunHeadless(options, executable, cl::GameScenes(), std::cout, std::cerr);
    // The GL driver loads on a helper thread and stays for the whole run.
    cl::UseOneHeap();
    // RunWindowed starts loading the driver near its top, so the heap choice above has to be made
    // before this call.
    return cl::RunWindowed(options, executable, cl::GameScenes(), std::cout, std::cerr);
}
