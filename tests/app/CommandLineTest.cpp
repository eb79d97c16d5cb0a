// SPDX-License-Identifier: MIT
// The command line: values are checked before anything runs, so a mistyped option gets a plain
// message and exit status 2 instead of starting the game.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <vector>

#include "app/CommandLine.hpp"

namespace cl {
namespace {

// Feeds argument lists to ParseCommandLine and checks both of its results: the returned variant,
// which holds either the filled Options or an exit status, and the text written to std::cerr.
// Parse() calls the parser with the error stream redirected and hands back the two together as a
// Parsed. The tests then cover values read into fields, refused values and combinations, repeated
// options, accepted combinations and the help text.
struct Parsed {
    ParseResult result;
    std::string errors;
};

// Takes the list by value because it puts the program name in front, in the place of argv[0]. The
// tests therefore list only what a user would type after the name.
Parsed Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "chromalift");
    std::ostringstream errors;
    // The parser writes to std::cerr itself, so the stream's buffer is swapped for the duration of
    // the call.
    std::streambuf* old = std::cerr.rdbuf(errors.rdbuf());
    // Unlike the argv of main, this array has no null pointer after its last argument; the count
    // is what marks the end.
    ParseResult result = ParseCommandLine(static_cast<int>(args.size()), args.data());
    // Must come before the return: errors is destroyed with this function, and std::cerr would be
    // left writing to a dead buffer.
    std::cerr.rdbuf(old);
    return {std::move(result), errors.str()};
}

TEST(CommandLine, ValuesAreReadIntoTheOptions) {
    // Covers the edges of the number rules: 4294967295 is 2^32 - 1, the largest seed taken, "+3"
    // shows that a sign is allowed, and 0 frames is a valid count.
    const Parsed parsed =
        Parse({"--headless", "--autoplay", "--levels", "6000", "--seed", "4294967295", "--level",
               "+3", "--save", "--frames", "0", "--data-dir", "d"});
    // get_if gives null when the variant holds an exit status, so the assertion below stops the
    // test before o is used.
    const Options* o = std::get_if<Options>(&parsed.result);
    ASSERT_TRUE(o) << parsed.errors;
    EXPECT_TRUE(o->headless && o->autoplay);
    EXPECT_EQ(o->levels, 6000);
    EXPECT_EQ(o->seed, 4294967295u);
    EXPECT_EQ(o->level, 3);
    EXPECT_EQ(o->frames, 0);
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_TRUE(o->save);
    EXPECT_EQ(parsed.errors, "");
    const Parsed check = Parse({"--check-levels", "x.json"});
    ASSERT_TRUE(std::holds_alternative<Options>(check.result)) << check.errors;
    EXPECT_EQ(std::get<Options>(check.result).checkLevels, "x.json");

    // No arguments at all still yield options rather than a status, with seed and level testing
    // false.
    const Parsed defaults = Parse({});
    ASSERT_TRUE(std::holds_alternative<Options>(defaults.result));
    EXPECT_FALSE(std::get<Options>(defaults.result).seed);
    EXPECT_FALSE(std::get<Options>(defaults.result).level);
}

TEST(CommandLine, UnusableValuesExitWithStatusTwoAndSayWhatWasExpected) {
    struct Case {
        std::vector<const char*> args;
        // Looked for anywhere in the error text, so a case may give the whole sentence or just the
        // part that matters.
        const char* message;
    };
    // Several values begin like valid ones: "2.5", "1e3" and "60%" would pass as 2, 1 and 60 if
    // reading stopped at the first odd character. 4294967296 is one above the largest seed, and
    // "3-1" is a range that runs backwards. Options that belong to one mode are tried alone, under
    // a wrong mode, or both.
    const Case cases[] = {
        {{"--check-levels", ""}, "--check-levels expects a file name, not an empty value"},
        {{"--format-levels", ""}, "--format-levels expects a file name"},
        {{"--screenshot", ""}, "--screenshot expects a file name"},
        {{"--headless", "--data-dir", ""}, "--data-dir expects a directory, not an empty value"},
        {{"--assets", ""}, "--assets expects a directory"},
        {{"--headless", "--autoplay", "--levels", "abc"},
         "--levels expects a whole number from 0 to 1000000, not \"abc\""},
        {{"--headless", "--autoplay", "--levels", "2.5"}, "--levels expects a whole number"},
        {{"--headless", "--autoplay", "--levels", "-1"}, "--levels expects a whole number"},
        {{"--headless", "--frames", ""}, "--frames expects a whole number"},
        {{"--seed", "4294967296"}, "--seed expects a whole number from 0 to 4294967295"},
        {{"--level", "1e3"}, "--level expects a whole number"},
        {{"--level", "2", "--level", "3"}, "only --simulate takes several"},
        {{"--simulate", "--plays", "0"}, "--plays expects a whole number from 1"},
        {{"--simulate", "--jobs", "many"}, "--jobs expects a whole number"},
        {{"--simulate", "--bot", "expert"}, "--bot"},
        {{"--tune-moves", "--target", "1.5"},
         "--target expects a win rate from 0 to 1 (0.6 is 60 %), not \"1.5\""},
        {{"--tune-moves", "--target", "60%"}, "--target expects a win rate"},
        {{"--simulate", "--entry", "x"}, "--entry expects a whole number"},
        {{"--entry", "30"}, "--entry requires --simulate"},
        {{"--replay", "r.json", "--editor"}, "--editor excludes --replay"},
        {{"--simulate", "--replay-out", "d", "--plays-of", "3-1"}, "--plays-of expects"},
        {{"--simulate", "--replay-out", "d", "--plays-of", "x"}, "--plays-of expects"},
        {{"--simulate", "--replay-out", "d"}, "--replay-out requires --plays-of"},
        {{"--watch-autoplay", "--headless"}, "excludes"},
        {{"--no-such-option"}, "--no-such-option"},
        {{"--simulate", "--shard", ""}, "--shard expects I/N, not an empty value"},
        // Modes do not combine, and an option of one mode needs it.
        {{"--store-dump", "--simulate", "--editor"}, "excludes"},
        {{"--headless", "--screenshot", "x.png"}, "excludes"},
        {{"--check-levels", "a.json", "--format-levels", "b.json"}, "excludes"},
        {{"--fullscreen", "--headless"}, "excludes"},
        {{"--target", "0.5"}, "--target requires --tune-moves"},
        {{"--simulate", "--target", "0.5"}, "--target requires --tune-moves"},
        {{"--all"}, "--all requires --simulate"},
        {{"--headless", "--levels", "3"}, "--levels requires --autoplay"},
        {{"--keys", "left"}, "--keys requires --screenshot"},
        {{"--width", "390"}, "--width requires --screenshot"},
        {{"--screenshot", "s.png", "--height", "20"}, "--height expects a whole number from 90"},
        {{"--simulated", "r.json"}, "--simulated requires --report-analytics"},
        {{"--plays", "5"}, "--plays requires --simulate, --tune-moves or --report-analytics"},
        {{"--headless", "--bot", "casual"}, "--bot requires"},
        {{"--json"}, "--json requires --simulate, --merge or --report-analytics"},
        {{"--autoplay"}, "--autoplay requires --headless or --screenshot"},
        {{"--frames", "10"}, "--frames requires --headless or --screenshot"},
        {{"--save"}, "--save requires --level"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.args);
        const int* status = std::get_if<int>(&parsed.result);
        // An accepted case ends the whole test here, since there is no status to read; the cases
        // after it are then not tried. A wrong status or message is reported and the loop goes on.
        ASSERT_TRUE(status) << c.args.front() << " was accepted";
        EXPECT_EQ(*status, 2) << c.message;
        EXPECT_NE(parsed.errors.find(c.message), std::string::npos) << parsed.errors;
    }
}

TEST(CommandLine, TheSimulatorTakesSeveralLevelsAndBots) {
    const Parsed parsed =
        Parse({"--simulate", "--level",    "4",       "--level", "31",      "--bot", "casual",
               "--bot",      "planner",    "--plays", "20",      "--jobs",  "3",     "--json",
               "--shard",    "1/4",        "--entry", "30",      "--entry", "2",     "--replay-out",
               "r",          "--plays-of", "0,5-7"});
    // o points into parsed, which has to stay alive and unchanged until the last check; the second
    // Parse below therefore goes into a variable of its own.
    const Options* o = std::get_if<Options>(&parsed.result);
    ASSERT_TRUE(o) << parsed.errors;
    EXPECT_TRUE(o->simulate && o->json);
    // The lists keep the order of the command line, as entries 30 and 2 show: they are not sorted.
    EXPECT_EQ(o->levelList, (std::vector<int>{4, 31}));
    EXPECT_EQ(o->entryList, (std::vector<int>{30, 2}));
    // "0,5-7" is a single number and a range with both ends included, which gives 0, 5, 6 and 7.
    EXPECT_EQ(o->playsOf, (std::vector<int>{0, 5, 6, 7}));
    // Needs a separate command line, because --target is refused without --tune-moves.
    const Parsed tune = Parse({"--tune-moves", "--level", "4", "--target", "0.45"});
    ASSERT_TRUE(std::holds_alternative<Options>(tune.result)) << tune.errors;
    EXPECT_DOUBLE_EQ(std::get<Options>(tune.result).target, 0.45);
    EXPECT_EQ(o->bots, (std::vector<std::string>{"casual", "planner"}));
    EXPECT_EQ(o->plays, 20);
    EXPECT_EQ(o->jobs, 3);
    // The shard is kept as the text given, not split into its two numbers.
    EXPECT_EQ(o->shard, "1/4");
}

TEST(CommandLine, ModesThatGoTogetherAreAccepted) {
    // The counterpart of the refusals above: --screenshot excludes --headless but goes with
    // --editor or --autoplay, and --json is taken with --merge as well as with --report-analytics.
    // A new exclusion rule that reaches too far shows up here.
    const std::vector<std::vector<const char*>> accepted = {
        {"--editor", "--screenshot", "e.png", "--level", "3"},
        {"--screenshot", "s.png", "--autoplay", "--levels", "0", "--keys", "left"},
        {"--screenshot", "s.png", "--width", "390", "--height", "844"},
        {"--headless", "--autoplay", "--levels", "2", "--continue", "--report-goals"},
        {"--tune-moves", "--level", "4", "--bot", "casual", "--target", "0.5", "--plays", "9"},
        {"--report-analytics", "d", "--simulated", "r.json", "--json"},
        {"--merge", "a.json", "b.json", "--json"},
        {"--level", "5", "--save", "--fullscreen"},
    };
    for (const auto& args : accepted) {
        const Parsed parsed = Parse(args);
        // Does not stop at a failure, so one run lists all the combinations that are wrongly
        // refused.
        EXPECT_TRUE(std::holds_alternative<Options>(parsed.result))
            << args.front() << ": " << parsed.errors;
    }
}

TEST(CommandLine, HelpExitsWithStatusZero) {
    std::ostringstream out;
    // Help goes to std::cout, which Parse() does not capture, so it is redirected here in the same
    // way.
    std::streambuf* old = std::cout.rdbuf(out.rdbuf());
    const Parsed parsed = Parse({"--help"});
    // Restored before the first assertion, because a failing ASSERT returns at once and would
    // leave std::cout on the buffer of the destroyed out.
    std::cout.rdbuf(old);
    ASSERT_TRUE(std::holds_alternative<int>(parsed.result));
    EXPECT_EQ(std::get<int>(parsed.result), 0);
    EXPECT_NE(out.str().find("--check-levels"), std::string::npos);
    EXPECT_NE(out.str().find("--save"), std::string::npos);
    // The phrase is searched as one piece, so a line break put inside it when the help is
    // rewrapped fails this check.
    EXPECT_NE(out.str().find("without touching the saved progress unless --save"),
              std::string::npos)
        << "says what a run keeps";
}

}  // namespace
}  // namespace cl
