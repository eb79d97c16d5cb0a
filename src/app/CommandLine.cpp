// SPDX-License-Identifier: MIT
#include "app/CommandLine.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <deque>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/BuildInfo.hpp"

namespace cl {
namespace {

// The exit status of a command line that cannot be used.
constexpr int kUsageError = 2;

// A numeric option, read as text first so a value that is not a number gets a plain message.
struct NumberOption {
    // The name as typed, dashes included: it is used to ask the parser whether the option was
    // given and to open the message.
    const char* name;
    // Both ends of the range are allowed values.
    std::int64_t low;
    std::int64_t high;
    // Called after the range check, so a store that narrows to int relies on high fitting into an
    // int. Repeated options are read with a null store, as their values go into a list instead.
    std::function<void(std::int64_t)> store;
    // The parser writes here through a reference, so an element handed to add_option must keep its
    // address until the parse is over.
    std::string text;
};

// The option's value, or a message saying what it expects.
std::variant<std::int64_t, std::string> ReadWholeNumber(const NumberOption& option) {
    std::int64_t value = 0;
    const char* begin = option.text.data();
    const char* end = begin + option.text.size();
    // from_chars takes a minus sign but no plus, so one leading plus is stepped over: "+5" reads
    // as 5, and a lone "+" leaves nothing and is refused.
    if (begin != end && *begin == '+') ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The whole text has to be a number: "12x" stops early, an empty text has no digits, and a
    // number too large for 64 bits comes back as an error. They all end in the same message as a
    // value out of range.
    const bool whole = begin != end && error == std::errc() && stop == end;
    if (whole && value >= option.low && value <= option.high) return value;
    return std::string(option.name) + " expects a whole number from " + std::to_string(option.low) +
           " to " + std::to_string(option.high) + ", not \"" + option.text + "\"";
}

// A share from 0 to 1 written as a plain decimal number.
std::optional<double> ReadRate(const std::string& text) {
    double value = 0.0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The range test is written as a negated "inside" so that "nan", which from_chars can read,
    // fails it too. "0.6" passes, "60" is out of range and "0.6x" stops before the end.
    if (begin == end || error != std::errc() || stop != end || !(value >= 0.0 && value <= 1.0))
        return std::nullopt;
    return value;
}

// Options that serve several modes, and the modes they serve.
const std::vector<std::pair<const char*, std::vector<const char*>>> kNeedsOneOf = {
    {"--autoplay", {"--headless", "--screenshot"}},
    {"--levels", {"--autoplay", "--watch-autoplay"}},
    {"--continue", {"--autoplay", "--watch-autoplay"}},
    {"--frames", {"--headless", "--screenshot"}},
    {"--plays", {"--simulate", "--tune-moves", "--report-analytics"}},
    {"--bot", {"--simulate", "--tune-moves", "--report-analytics"}},
    {"--jobs", {"--simulate", "--tune-moves", "--report-analytics"}},
    {"--json", {"--simulate", "--merge", "--report-analytics"}},
};

// "--a", "--a or --b", "--a, --b or --c".
std::string OneOf(const std::vector<const char*>& names) {
    std::string text;
    // The last name is joined with "or" and the ones between with commas; with two names the
    // second is already the last, so no comma appears.
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + std::string(names[i]);
    return text;
}

// "3", "0,5,7" or "10-19" (and mixes of both): play numbers from 0, at most 10000 of them.
std::optional<std::vector<int>> ReadPlayList(const std::string& text) {
    constexpr int kMostPlays = 10000;
    std::vector<int> plays;
    std::size_t at = 0;
    // Runs once more when at equals the size, so the empty part after a trailing comma is seen and
    // refused: "0," fails, and so does an empty text.
    while (at <= text.size()) {
        // Without a further comma the part reaches to the end of the text, and at then becomes
        // size + 1, which ends the loop.
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string part = text.substr(at, comma - at);
        const std::size_t dash = part.find('-');
        const auto number = [](const std::string& digits) -> std::optional<int> {
            int value = 0;
            const auto [stop, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (digits.empty() || error != std::errc() || stop != digits.data() + digits.size() ||
                value < 0)
                return std::nullopt;
            return value;
        };
        // Without a dash, substr takes the whole part, and the single number serves as both ends
        // of the range. "-5" and "5-" leave one side empty and "1-2-3" leaves "2-3" as the second
        // number, so all three are refused.
        const std::optional<int> first = number(part.substr(0, dash));
        const std::optional<int> last =
            dash == std::string::npos ? first : number(part.substr(dash + 1));
        // The width is tested before the loop fills the vector, so a huge range costs no memory.
        // "0-9999" is 10000 plays and passes this test, "0-10000" is one too many. Both numbers
        // are 0 or more here, so the subtraction cannot overflow.
        if (!first || !last || *last < *first || *last - *first >= kMostPlays) return std::nullopt;
        for (int i = *first; i <= *last; ++i)
            plays.push_back(i);
        // The limit holds for all parts together: "0-9999,5" passes the test above part by part
        // and is refused here. Repeated numbers are kept and count each time.
        if (static_cast<int>(plays.size()) > kMostPlays) return std::nullopt;
        at = comma + 1;
    }
    return plays;
}

// Prints the message and hands back the exit status, so a check can report and leave
// ParseCommandLine in one return statement.
int UsageError(const std::string& message) {
    std::cerr << "chromalift: " << message << "\nRun with --help for more information.\n";
    return kUsageError;
}

}  // namespace

// Works in three stages: declare the options and how they relate, let the parser run, then check
// what it cannot express and convert the values it kept as text. The result is either the filled
// Options or an exit status: 0 after help or version, kUsageError for a command line that cannot
// be used.
ParseResult ParseCommandLine(int argc, const char* const* argv) {
    Options o;
    // The options added below are bound by reference to o and to locals of this function, so these
    // must stay in place until the parse is done.
    CLI::App app{"Chromalift: a colour-block puzzle game", "chromalift"};
    app.footer(
        "What each run keeps: the window reads and saves the player's progress in the data "
        "directory, one copy at a time (a second window on it is told so and saves nothing). "
        "--level N plays level N without touching the saved progress unless --save is given. "
        "--headless and --screenshot use a throwaway data directory unless --data-dir is given; "
        "a --headless run refuses a data directory another copy is using. --store-dump only "
        "reads. --simulate and --tune-moves play fresh players in memory. --format-levels "
        "rewrites its file, the editor's Save the level file; nothing else writes outside the "
        "data directory.");
    app.set_version_flag("--version", std::string("chromalift ") + build::kVersion,
                         "Print the version and exit");

    // Options naming a file or directory; an empty value is refused rather than taken as "none".
    std::vector<std::pair<const char*, const std::string*>> paths;
    // Remembers the address of each value beside its name, so the loop after the parse can tell an
    // option given with an empty value from one not given at all. A path option added without this
    // helper would miss that check.
    auto addPath = [&](const char* name, std::string& value, const char* help, const char* type) {
        app.add_option(name, value, help)->type_name(type);
        paths.emplace_back(name, &value);
    };
    // For each repeatable option: its name, the texts the parser collected and the list in Options
    // that receives the numbers.
    std::vector<std::tuple<const std::string*, const std::vector<std::string>*, std::vector<int>*>>
        readRepeated;
    std::deque<NumberOption> numbers;  // a deque, since add_option keeps a reference to each text
    auto addNumber = [&](const char* name, std::int64_t low, std::int64_t high,
                         std::function<void(std::int64_t)> store, const char* help) {
        NumberOption& option = numbers.emplace_back(NumberOption{name, low, high, store, {}});
        // The parser is bound to the text and not to a number, so it takes any value here;
        // ReadWholeNumber judges it after the parse.
        app.add_option(name, option.text, help)->type_name("N");
    };

    app.add_flag("--headless", o.headless,
                 "Run with no window, at a fixed frame step, no sleeping");
    app.add_flag("--autoplay", o.autoplay, "With --headless: a bot plays the levels");
    app.add_flag("--editor", o.editor, "Open the level editor");
    addPath("--replay", o.replay,
            "Play a replay file (a window; with --headless, check that it comes to its recorded "
            "end)",
            "FILE");
    app.add_flag("--watch-autoplay", o.watchAutoplay,
                 "The bot plays --levels attempts in a window, as a player would");
    app.add_option("--keys", o.keys,
                   "With --screenshot --autoplay --levels 0: keys pressed after the start tap, "
                   "one every 10 frames (left, right, up, down, enter, space, escape, "
                   "comma-separated)")
        ->type_name("KEYS");
    addPath("--check-levels", o.checkLevels, "Validate a level file and report problems", "FILE");
    addPath("--format-levels", o.formatLevels, "Rewrite a level file in canonical form", "FILE");
    app.add_flag("--store-dump", o.storeDump, "Print the player's store: key, type, value");
    addPath("--screenshot", o.screenshot, "Render offscreen and save the last frame as PNG",
            "FILE");

    addNumber(
        "--frames", 0, 100000000, [&](std::int64_t v) { o.frames = static_cast<int>(v); },
        "Frames to step (headless, screenshot)");
    // A screenshot of another screen shape: the game lays itself out for the window's own shape.
    addNumber(
        "--width", 90, 4096, [&](std::int64_t v) { o.pictureWidth = static_cast<int>(v); },
        "With --screenshot: the picture's width in pixels (default 540)");
    addNumber(
        "--height", 90, 4096, [&](std::int64_t v) { o.pictureHeight = static_cast<int>(v); },
        "With --screenshot: the picture's height in pixels (default 960)");
    addNumber(
        "--levels", 0, 1000000, [&](std::int64_t v) { o.levels = static_cast<int>(v); },
        "Level attempts the bot plays");
    app.add_flag("--continue", o.useContinue, "The bot buys a continue whenever one is offered");
    app.add_flag("--report-goals", o.reportGoals,
                 "With --autoplay: end each line with goals=N/M,...");
    // The upper bound is the largest 32-bit value, so the cast loses nothing; the 64-bit number it
    // is read into holds the whole range.
    addNumber(
        "--seed", 0, UINT32_MAX, [&](std::int64_t v) { o.seed = static_cast<std::uint32_t>(v); },
        "Seed of the game's random draws");
    // Options that may be given several times, each a whole number, read after the parse.
    std::deque<std::pair<std::string, std::vector<std::string>>> repeated;
    auto addRepeatedNumber = [&](const char* name, std::vector<int>& into, const char* help,
                                 const char* type) {
        // Name and texts live in a deque because their addresses go to the parser and to
        // readRepeated; a vector would move them when the next repeatable option is added.
        auto& [optionName, texts] = repeated.emplace_back(name, std::vector<std::string>{});
        // Each occurrence takes exactly one value and the occurrences add up, so "--level 3
        // --level 5" collects "3" and "5" in that order.
        app.add_option(name, texts, help)
            ->type_name(type)
            ->expected(1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        readRepeated.emplace_back(&optionName, &texts, &into);
    };
    // --level may be given several times: the simulator rates several levels at once.
    addRepeatedNumber("--level", o.levelList,
                      "Start at this level number; unless it is the saved level, the saved "
                      "progress is kept and nothing of the run is saved (--save keeps it) "
                      "(--simulate, --tune-moves: the level to rate; --simulate takes several)",
                      "N");
    // get_option throws for a name that has not been added yet, so --level has to be declared
    // before this line.
    app.add_flag("--save", o.save,
                 "With --level: make it the saved level and save the run's progress")
        ->needs(app.get_option("--level"));
    // --entry names a catalogue entry rather than a player's level: entries past 28, which no
    // level number reaches, can be rated too.
    addRepeatedNumber("--entry", o.entryList,
                      "With --simulate: a catalogue entry to rate (repeatable); --level names a "
                      "player's level, which plays the entry it cycles to",
                      "K");
    addPath("--data-dir", o.dataDir,
            "Player data directory (store, analytics); the window and the editor use the "
            "player's own without it, headless runs and screenshots a throwaway one",
            "DIR");
    addPath("--assets", o.assetsDir, "Directory that holds Assets/", "DIR");
    app.add_option("--language", o.language,
                   "Language of the game's texts (de, es, fr, it, pl, pt_BR, ru, tr or en); by "
                   "default the environment's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG). The editor "
                   "and these messages stay English")
        ->type_name("CODE");
    app.add_flag("--no-analytics", o.noAnalytics, "Write no analytics log");
    app.add_flag("--fullscreen", o.fullscreen, "Play full screen");

    app.add_flag("--simulate", o.simulate,
                 "Rate levels: many bot plays in one process (--level or --all, --plays, --bot, "
                 "--jobs, --seed, --json, --shard)");
    app.add_flag("--all", o.allLevels, "With --simulate: catalogue entries 0 to 28");
    addNumber(
        "--plays", 1, 100000000, [&](std::int64_t v) { o.plays = static_cast<int>(v); },
        "Plays per level and bot (default 1000)");
    // An unknown bot name is refused by the parser itself and ends in the catch block below,
    // unlike a bad number, which is found after the parse.
    app.add_option("--bot", o.bots, "greedy, casual or planner; repeatable (default greedy)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check(CLI::IsMember({"greedy", "casual", "planner"}));
    addNumber(
        "--jobs", 1, 4096, [&](std::int64_t v) { o.jobs = static_cast<int>(v); },
        "Worker threads (default: every core)");
    app.add_flag("--scene-driven", o.sceneDriven,
                 "With --simulate: play every move on the scene, frame by frame, rather than "
                 "the settled moves on the rule engine alone (the same results, slower)");
    addPath("--replay-out", o.replayOut, "With --simulate: write the replays of --plays-of here",
            "DIR");
    // Kept as text and converted after the parse, so the message for a bad list can quote what was
    // typed.
    std::string playsOfText;
    app.add_option("--plays-of", playsOfText,
                   "With --replay-out: the plays (from 0; seed S + i) whose replays to write, "
                   "as I,J or I-J")
        ->type_name("LIST");
    app.add_flag("--json", o.json, "Print the result as JSON (counts and histograms)");
    // Stored as text; the one check made on it here is that it is not empty.
    app.add_option("--shard", o.shard, "Play share I of N of the plays (I from 0)")
        ->type_name("I/N");
    // One --merge takes all the file names that follow it, where --level and --bot have to be
    // repeated for each value.
    app.add_option("--merge", o.merge, "Combine --simulate --json results into one report")
        ->type_name("FILE...")
        ->expected(1, 1000000);
    app.add_option("--report-analytics", o.reportAnalytics,
                   "Players' analytics.jsonl files or data directories, per level beside the "
                   "simulated figures")
        ->type_name("LOG...")
        ->expected(1, 1000000);
    addPath("--simulated", o.simulated,
            "With --report-analytics: take the simulated figures from this JSON result", "FILE");
    app.add_flag("--tune-moves", o.tuneMoves,
                 "Find the smallest move limit of --level whose win rate reaches --target");
    std::string targetText;
    app.add_option("--target", targetText, "With --tune-moves: the win rate to reach (0 to 1)")
        ->type_name("RATE");

    // The modes exclude each other, but for the editor's own screenshot; options that belong to
    // one mode need it, so a mistyped command line is refused instead of doing something else.
    const std::vector<const char*> modes = {
        "--headless",         "--editor",     "--check-levels",  "--format-levels",
        "--store-dump",       "--screenshot", "--simulate",      "--merge",
        "--report-analytics", "--tune-moves", "--watch-autoplay"};
    // Visits each pair once, since excluding works in both directions. The one pair let through is
    // matched as --editor first and --screenshot second, so --editor has to stay ahead of
    // --screenshot in the list. A new mode added to the list is shut off from all the others, and
    // from --replay, without further code.
    for (std::size_t i = 0; i < modes.size(); ++i)
        for (std::size_t j = i + 1; j < modes.size(); ++j)
            if (std::string(modes[i]) != "--editor" || std::string(modes[j]) != "--screenshot")
                app.get_option(modes[i])->excludes(app.get_option(modes[j]));
    // needs works one way, so --replay-out and --plays-of are listed twice to make each require
    // the other. --plays-of reaches --simulate through --replay-out. Two rows for one option
    // demand both modes, not either of them, which is why options serving several modes are in
    // kNeedsOneOf instead.
    for (const auto& [option, mode] :
         std::vector<std::pair<const char*, const char*>>{{"--keys", "--screenshot"},
                                                          {"--width", "--screenshot"},
                                                          {"--height", "--screenshot"},
                                                          {"--report-goals", "--autoplay"},
                                                          {"--all", "--simulate"},
                                                          {"--entry", "--simulate"},
                                                          {"--replay-out", "--simulate"},
                                                          {"--plays-of", "--replay-out"},
                                                          {"--replay-out", "--plays-of"},
                                                          {"--shard", "--simulate"},
                                                          {"--target", "--tune-moves"},
                                                          {"--simulated", "--report-analytics"}})
        app.get_option(option)->needs(app.get_option(mode));
    // A replay plays in a window, or headless to check it; no other mode goes with it.
    for (const char* mode : modes)
        if (std::string(mode) != "--headless")
            app.get_option("--replay")->excludes(app.get_option(mode));
    // Full screen stays possible for plain play, a replay in a window, the editor and
    // --watch-autoplay. These modes are named one by one, so a new mode without a window has to be
    // added here as well.
    for (const char* mode :
         {"--headless", "--screenshot", "--check-levels", "--format-levels", "--store-dump",
          "--simulate", "--merge", "--report-analytics", "--tune-moves"})
        app.get_option("--fullscreen")->excludes(app.get_option(mode));

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version requests also arrive as a ParseError. exit prints the text that belongs
        // to the error and returns 0 for those two; each other status is folded into kUsageError,
        // so callers see a single code for bad usage.
        const int status = app.exit(e);
        return status == 0 ? 0 : kUsageError;
    }

    // Options that serve several modes need one of them.
    for (const auto& [option, needed] : kNeedsOneOf) {
        // An option that was not given demands nothing.
        if (app.count(option) == 0) continue;
        bool found = false;
        // One mode out of the list is enough. "--plays 50" alone finds none and is answered with
        // "--plays requires --simulate, --tune-moves or --report-analytics".
        for (const char* mode : needed)
            found = found || app.count(mode) > 0;
        if (!found) return UsageError(std::string(option) + " requires " + OneOf(needed));
    }
    // Once parsing is over an empty shard looks the same as none given, so it is refused while the
    // count still tells them apart.
    if (app.count("--shard") > 0 && o.shard.empty())
        return UsageError("--shard expects I/N, not an empty value");

    // The type name given to addPath picks the wording: "DIR" asks for a directory, anything else
    // for a file name.
    for (const auto& [name, value] : paths)
        if (app.count(name) > 0 && value->empty())
            return UsageError(
                std::string(name) + " expects a " +
                (app.get_option(name)->get_type_name() == "DIR" ? "directory" : "file name") +
                ", not an empty value");
    // Read in the order of declaration, and the first bad value ends the run with its message.
    // Options not given are skipped, so their defaults in Options stay.
    for (const NumberOption& option : numbers) {
        if (app.count(option.name) == 0) continue;
        const auto read = ReadWholeNumber(option);
        if (const std::string* message = std::get_if<std::string>(&read))
            return UsageError(*message);
        // Reached with a checked value, which is what the narrowing casts in the store functions
        // rely on.
        option.store(std::get<std::int64_t>(read));
    }
    for (const auto& [name, texts, into] : readRepeated)
        for (const std::string& text : *texts) {
            // Borrows the check of the single numbers through a temporary NumberOption. The result
            // is a number or a string of its own, so it outlives the temporary, and the bound of
            // 1000000 makes the cast to int exact.
            const auto read = ReadWholeNumber({name->c_str(), 0, 1000000, nullptr, text});
            if (const std::string* message = std::get_if<std::string>(&read))
                return UsageError(*message);
            into->push_back(static_cast<int>(std::get<std::int64_t>(read)));
        }
    // Asks the parser rather than testing the text, so an empty list that was typed is refused
    // instead of passing for an absent option.
    if (app.count("--plays-of") > 0) {
        const std::optional<std::vector<int>> plays = ReadPlayList(playsOfText);
        if (!plays)
            return UsageError("--plays-of expects play numbers such as 0,5 or 10-19, not \"" +
                              playsOfText + "\"");
        o.playsOf = *plays;
    }
    if (app.count("--target") > 0) {
        // The rate is a share and not a percentage: "0.6" is taken as 60 %, while "60" is refused.
        const std::optional<double> target = ReadRate(targetText);
        if (!target)
            return UsageError("--target expects a win rate from 0 to 1 (0.6 is 60 %), not \"" +
                              targetText + "\"");
        o.target = *target;
    }
    // The last --level given becomes the single level: "--simulate --level 3 --level 5" leaves
    // levelList as 3, 5 and level as 5. Without --level the default stays.
    if (!o.levelList.empty()) o.level = o.levelList.back();
    // This has to wait until the texts are converted, since levelList is filled by the loop over
    // readRepeated. --tune-moves is refused here too when it is given several levels.
    if (o.levelList.size() > 1 && !o.simulate)
        return UsageError("--level is given " + std::to_string(o.levelList.size()) +
                          " times; only --simulate takes several");
    return o;
}

}  // namespace cl
