#include "app/CommandLine.hpp"

#include <CLI/CLI.hpp>

#include "platform/BuildInfo.hpp"

namespace cl {

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    Options o;
    CLI::App app{"Chromalift: a colour-block puzzle game", "chromalift"};
    app.set_version_flag("--version", std::string("chromalift ") + build::kVersion,
                         "Print the version and exit");

    app.add_flag("--headless", o.headless,
                 "Run with no window, at a fixed frame step, no sleeping");
    app.add_flag("--autoplay", o.autoplay, "With --headless: a bot plays the levels");
    app.add_flag("--editor", o.editor, "Open the level editor");
    app.add_option("--check-levels", o.checkLevels, "Validate a level file and report problems")
        ->type_name("FILE");
    app.add_option("--format-levels", o.formatLevels, "Rewrite a level file in canonical form")
        ->type_name("FILE");
    app.add_flag("--store-dump", o.storeDump, "Print the player's store: key, type, value");
    app.add_option("--screenshot", o.screenshot, "Render offscreen and save the last frame as PNG")
        ->type_name("FILE");

    app.add_option("--frames", o.frames, "Frames to step (headless, screenshot)")
        ->check(CLI::Range(0, 100000000));
    app.add_option("--levels", o.levels, "Level attempts the bot plays")
        ->check(CLI::Range(0, 1000000));
    app.add_flag("--continue", o.useContinue, "The bot buys a continue whenever one is offered");
    app.add_flag("--report-goals", o.reportGoals,
                 "With --autoplay: end each line with goals=N/M,...");
    app.add_option("--seed", o.seed, "Seed of the game's random draws");
    app.add_option("--level", o.level, "Start at this level number")->check(CLI::Range(0, 1000000));
    app.add_option("--data-dir", o.dataDir, "Player data directory (store, analytics)")
        ->type_name("DIR");
    app.add_option("--assets", o.assetsDir, "Directory that holds Assets/")->type_name("DIR");
    app.add_flag("--no-analytics", o.noAnalytics, "Write no analytics log");
    app.add_flag("--fullscreen", o.fullscreen, "Play full screen");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    return o;
}

}  // namespace cl
