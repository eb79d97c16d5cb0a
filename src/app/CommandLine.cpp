#include "app/CommandLine.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <deque>
#include <functional>
#include <iostream>
#include <vector>

#include "platform/BuildInfo.hpp"

namespace cl {
namespace {

// The exit status of a command line that cannot be used.
constexpr int kUsageError = 2;

// A numeric option, read as text first so a value that is not a number gets a plain message.
struct NumberOption {
    const char* name;
    std::int64_t low;
    std::int64_t high;
    std::function<void(std::int64_t)> store;
    std::string text;
};

// The option's value, or a message saying what it expects.
std::variant<std::int64_t, std::string> ReadWholeNumber(const NumberOption& option) {
    std::int64_t value = 0;
    const char* begin = option.text.data();
    const char* end = begin + option.text.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    const bool whole = begin != end && error == std::errc() && stop == end;
    if (whole && value >= option.low && value <= option.high) return value;
    return std::string(option.name) + " expects a whole number from " + std::to_string(option.low) +
           " to " + std::to_string(option.high) + ", not \"" + option.text + "\"";
}

int UsageError(const std::string& message) {
    std::cerr << "chromalift: " << message << "\nRun with --help for more information.\n";
    return kUsageError;
}

}  // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    Options o;
    CLI::App app{"Chromalift: a colour-block puzzle game", "chromalift"};
    app.set_version_flag("--version", std::string("chromalift ") + build::kVersion,
                         "Print the version and exit");

    // Options naming a file or directory; an empty value is refused rather than taken as "none".
    std::vector<std::pair<const char*, const std::string*>> paths;
    auto addPath = [&](const char* name, std::string& value, const char* help, const char* type) {
        app.add_option(name, value, help)->type_name(type);
        paths.emplace_back(name, &value);
    };
    std::deque<NumberOption> numbers;  // a deque, since add_option keeps a reference to each text
    auto addNumber = [&](const char* name, std::int64_t low, std::int64_t high,
                         std::function<void(std::int64_t)> store, const char* help) {
        NumberOption& option = numbers.emplace_back(NumberOption{name, low, high, store, {}});
        app.add_option(name, option.text, help)->type_name("N");
    };

    app.add_flag("--headless", o.headless,
                 "Run with no window, at a fixed frame step, no sleeping");
    app.add_flag("--autoplay", o.autoplay, "With --headless: a bot plays the levels");
    app.add_flag("--editor", o.editor, "Open the level editor");
    addPath("--check-levels", o.checkLevels, "Validate a level file and report problems", "FILE");
    addPath("--format-levels", o.formatLevels, "Rewrite a level file in canonical form", "FILE");
    app.add_flag("--store-dump", o.storeDump, "Print the player's store: key, type, value");
    addPath("--screenshot", o.screenshot, "Render offscreen and save the last frame as PNG",
            "FILE");

    addNumber(
        "--frames", 0, 100000000, [&](std::int64_t v) { o.frames = static_cast<int>(v); },
        "Frames to step (headless, screenshot)");
    addNumber(
        "--levels", 0, 1000000, [&](std::int64_t v) { o.levels = static_cast<int>(v); },
        "Level attempts the bot plays");
    app.add_flag("--continue", o.useContinue, "The bot buys a continue whenever one is offered");
    app.add_flag("--report-goals", o.reportGoals,
                 "With --autoplay: end each line with goals=N/M,...");
    addNumber(
        "--seed", 0, UINT32_MAX, [&](std::int64_t v) { o.seed = static_cast<std::uint32_t>(v); },
        "Seed of the game's random draws");
    addNumber(
        "--level", 0, 1000000, [&](std::int64_t v) { o.level = static_cast<int>(v); },
        "Start at this level number");
    addPath("--data-dir", o.dataDir, "Player data directory (store, analytics)", "DIR");
    addPath("--assets", o.assetsDir, "Directory that holds Assets/", "DIR");
    app.add_flag("--no-analytics", o.noAnalytics, "Write no analytics log");
    app.add_flag("--fullscreen", o.fullscreen, "Play full screen");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : kUsageError;
    }

    for (const auto& [name, value] : paths)
        if (app.count(name) > 0 && value->empty())
            return UsageError(
                std::string(name) + " expects a " +
                (app.get_option(name)->get_type_name() == "DIR" ? "directory" : "file name") +
                ", not an empty value");
    for (const NumberOption& option : numbers) {
        if (app.count(option.name) == 0) continue;
        const auto read = ReadWholeNumber(option);
        if (const std::string* message = std::get_if<std::string>(&read))
            return UsageError(*message);
        option.store(std::get<std::int64_t>(read));
    }
    return o;
}

}  // namespace cl
