// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/LevelTools.hpp"
#include "board/Levels.hpp"
#include "platform/DataDirectory.hpp"
#include "support/FileBytes.hpp"

namespace cl {
namespace {

namespace fs = std::filesystem;

// A sound catalogue of 29 levels, with the level at index changed by edit.
std::string Catalogue(int index = -1, const std::string& edit = {}) {
    // Puts the JSON together by hand, so an edit can be text that a JSON writer would never
    // produce. With the default index of -1 no level matches and every level is sound. The text
    // has no blanks between its JSON tokens and keeps the key order move, typeCount, orders,
    // levelDesign, which is the formatter's own output form; the format tests compare files with
    // it byte for byte, so a stray blank here would fail them.
    std::string text = "{\"levels\":[";
    for (int i = 0; i < kPlayedLevelCount; ++i) {
        if (i > 0) text += ',';
        if (i == index) {
            // The edit replaces the whole level object and is pasted in unescaped, so it has to
            // bring its own braces. An index outside the played levels would drop it silently.
            text += edit;
        } else if (i < 4) {
            // Room for every tutorial script's cells.
            text += R"({"move":20,"typeCount":4,"orders":[{"type":11,"count":10}],)"
                    R"("levelDesign":"{{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 2, 1, 1}, )"
                    R"({1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}}"})";
        } else {
            // Two rows with three block cells (1), one empty cell (0) and one picker cell (2):
            // small, yet with a picker, blocks and a goal it passes the check without a warning.
            text += R"({"move":20,"typeCount":4,"orders":[{"type":11,"count":10}],)"
                    R"("levelDesign":"{{1, 1}, {0, 2}}"})";
        }
    }
    // These two characters close the array and the object. The test for surplus entries inserts
    // its text just before them, at size() - 2, so nothing may follow them.
    return text + "]}";
}

struct ToolRun {
    // Neither tool is expected to return -1, so a run that was never filled in cannot pass for a
    // success (0) or a refusal (1).
    int status = -1;
    std::string out;
    std::string err;
};

class LevelToolsTest : public ::testing::Test {
  protected:
    // Calls the tool inside the test process with a stream each for output and problems, so a test
    // can demand an empty err while out holds the listing.
    ToolRun Check(const fs::path& path) {
        std::ostringstream out, err;
        const int status = RunCheckLevels(path, out, err);
        return {status, out.str(), err.str()};
    }
    ToolRun Format(const fs::path& path) {
        std::ostringstream out, err;
        const int status = RunFormatLevels(path, out, err);
        return {status, out.str(), err.str()};
    }

    // Has to stay above file, whose initialiser calls dir.path(): members are initialised in the
    // order they are declared.
    TemporaryDirectory dir{"chromalift-leveltools-test-"};
    // Only a path at first; each test writes the contents it needs before it runs a tool on it.
    fs::path file = dir.path() / "level.json";
};

TEST_F(LevelToolsTest, CheckListsEveryLevelOfASoundFileAndPasses) {
    // One row and one colour bring out the singular wording, "1 row" and "1 colour", while the
    // unedited level 5 shows the plurals.
    WriteFile(file, Catalogue(7, R"({"move":7,"typeCount":1,"orders":[{"type":10,"count":3}],)"
                                 R"("levelDesign":"{{1, 2, 1}}"})"));
    const ToolRun run = Check(file);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(
        run.out.find("level 5: 2 rows x 2 columns, 20 moves, 4 colours, goals: 10 RED (code 11)\n"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("level 7: 1 row x 3 columns, 7 moves, 1 colour, goals: 3 RAINBOW "
                           "(code 10)\n"),
              std::string::npos)
        << run.out;
    // Levels are numbered from 0, so 28 is the last of the 29.
    EXPECT_NE(run.out.find("level 28: "), std::string::npos);
    EXPECT_NE(run.out.find(": 29 levels, 0 errors, 0 warnings\n"), std::string::npos) << run.out;
}

// Holds the text of a whole file rather than one level, so a case can also be malformed JSON or a
// catalogue of the wrong length.
struct BrokenCase {
    std::string text;
    const char* expected;  // part of stderr
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase. It names a failing case by its expected message instead of dumping a 29-level
// catalogue.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.expected;
}

class LevelToolsBrokenFile : public LevelToolsTest,
                             public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(LevelToolsBrokenFile, CheckNamesTheProblemAndFails) {
    WriteFile(file, GetParam().text);
    const ToolRun run = Check(file);
    EXPECT_EQ(run.status, 1);
    // Looks for a fragment and not the whole of stderr, because many edits break more than one
    // rule: the one for level 5 has a negative move limit, but also no picker and no goals.
    EXPECT_NE(run.err.find(GetParam().expected), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(file.string() + ": error: "), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Problems, LevelToolsBrokenFile,
    ::testing::Values(
        BrokenCase{"{\"levels\":\n[}", "line 2, column 2: does not parse as JSON"},
        BrokenCase{Catalogue(3, R"({"move":5,"typeCount":4,"orders":[],"levelDesign":"{{1, x}}"})"),
                   "level 3: design text, character 6: expected a digit, a blank, a comma or a "
                   "brace, found 'x'"},
        BrokenCase{
            Catalogue(4, R"({"move":5,"typeCount":4,"orders":[],"levelDesign":"{{1}, 2, 2}"})"),
            "level 4: design text, character 10: "},
        BrokenCase{Catalogue(2, R"({"move":5,"typeCount":0,"orders":[],"levelDesign":"{{1}}"})"),
                   "level 2: typeCount 0 is outside 1..8"},
        BrokenCase{Catalogue(2, R"({"move":5,"typeCount":9,"orders":[],"levelDesign":"{{1}}"})"),
                   "level 2: typeCount 9 is outside 1..8"},
        BrokenCase{Catalogue(5, R"({"move":-1,"typeCount":4,"orders":[],"levelDesign":"{{1}}"})"),
                   "level 5: negative move limit -1"},
        BrokenCase{Catalogue(6, R"({"move":1,"typeCount":4,"orders":[{"type":11,"count":3},)"
                                R"({"type":20,"count":-2}],"levelDesign":"{{1}}"})"),
                   "level 6, order 1: negative count -2"},
        BrokenCase{Catalogue(7, R"({"move":1.5,"typeCount":4,"orders":[],"levelDesign":"{{1}}"})"),
                   "level 7: \"move\" must be an integer within 32 bits, found 1.5"},
        BrokenCase{Catalogue(8, R"({"move":1,"typeCount":4,"orders":[{"type":11,"count":1e10}],)"
                                R"("levelDesign":"{{1}}"})"),
                   "level 8, order 0: \"count\" must be an integer within 32 bits"},
        // Levels the game would show but nobody could finish.
        BrokenCase{Catalogue(9, R"({"move":5,"typeCount":4,"orders":[],"levelDesign":"{{}}"})"),
                   "level 9: no block cell (code 1)"},
        BrokenCase{
            Catalogue(9, R"({"move":5,"typeCount":4,"orders":[],"levelDesign":"{{2, 3, 0}}"})"),
            "level 9: no block cell (code 1)"},
        BrokenCase{
            Catalogue(10, R"({"move":5,"typeCount":4,"orders":[],"levelDesign":"{{1, 1, 4}}"})"),
            "level 10: no picker cell (code 2)"},
        BrokenCase{Catalogue(11, R"({"move":5,"typeCount":3,"orders":[{"type":11,"count":5},)"
                                 R"({"type":15,"count":5}],"levelDesign":"{{1, 2}}"})"),
                   "level 11, order 1: a PURPLE goal, but typeCount 3 plays only RED, YELLOW, "
                   "GREEN"},
        BrokenCase{Catalogue(12, R"({"move":5,"typeCount":4,"orders":[{"type":20,"count":3}],)"
                                 R"("levelDesign":"{{1, 3}, {2, 3}}"})"),
                   "level 12, order 0: a goal of 3 bricks, but the board has 2"},
        BrokenCase{
            Catalogue(13, R"({"move":0,"typeCount":4,"orders":[],"levelDesign":"{{1, 2}}"})"),
            "level 13: a move limit of 0"},
        BrokenCase{R"({"levels":[{"move":1,"typeCount":4,"orders":[],"levelDesign":"{{1}}"}]})",
                   "the catalogue has 1 level; the game plays 29"},
        BrokenCase{"{}", "the catalogue has 0 levels"},
        // A level without goals is won before its first move.
        BrokenCase{
            Catalogue(14, R"({"move":5,"typeCount":4,"orders":[],"levelDesign":"{{1, 2}}"})"),
            "level 14: no goals"}));

TEST_F(LevelToolsTest, AMoveLimitNoLevelNeedsIsWarnedAbout) {
    // The last value allowed, the first one warned about, and the largest that still fits a signed
    // 32-bit integer and so is not an error.
    for (const char* move : {"999", "1000", "2147483647"}) {
        SCOPED_TRACE(move);
        WriteFile(file, Catalogue(20, std::string(R"({"move":)") + move +
                                          R"(,"typeCount":4,"orders":[{"type":11,"count":10}],)"
                                          R"("levelDesign":"{{1, 1}, {0, 2}}"})"));
        const ToolRun run = Check(file);
        EXPECT_EQ(run.status, 0) << run.err;
        const bool warned =
            run.err.find(std::string("level 20: a move limit of ") + move +
                         " is more than any level needs (999 at most)") != std::string::npos;
        // Checks both directions: 999 must stay silent and the others must warn. The std::string
        // makes this compare characters; two const char* would compare addresses.
        EXPECT_EQ(warned, std::string(move) != "999") << run.err;
    }
}

TEST_F(LevelToolsTest, EveryEntryPastTheLastPlayedOneIsWarnedAbout) {
    std::string text = Catalogue();
    const std::string extra = R"(,{"move":9,"typeCount":4,"orders":[{"type":11,"count":10}],)"
                              R"("levelDesign":"{{1, 1}, {0, 2}}"})";
    // Lands between the last level and the closing "]}". Each copy of extra starts with its own
    // comma, so the array stays valid and gains entries 29 and 30.
    text.insert(text.size() - 2, extra + extra);
    WriteFile(file, text);
    const ToolRun run = Check(file);
    EXPECT_EQ(run.status, 0) << run.err;
    for (int entry : {29, 30})
        EXPECT_NE(run.err.find("warning: level " + std::to_string(entry) + ": entry " +
                               std::to_string(entry) + " is never played"),
                  std::string::npos)
            << run.err;
    // Guards the boundary: entry 28 is still played and must not be caught by the warning.
    EXPECT_EQ(run.err.find("level 28: entry"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find(": 31 levels, 0 errors, 2 warnings\n"), std::string::npos) << run.out;
}

TEST_F(LevelToolsTest, CheckOfAFileThatCannotBeReadFails) {
    // Nothing was written under this name in the test's own directory, so the read has to fail.
    const ToolRun run = Check(dir.path() / "absent.json");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("error: cannot read the file"), std::string::npos) << run.err;
}

TEST_F(LevelToolsTest, UnknownGoalCodesAndKeysAreWarningsOnly) {
    WriteFile(file, Catalogue(6, R"({"move":5,"typeCount":4,"orders":[{"type":19,"count":3}],)"
                                 R"("levelDesign":"{{1, 2}}","hint":true})"));
    const ToolRun run = Check(file);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("warning: level 6, order 0: unknown goal code 19, which counts as RED"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("warning: level 6: unknown key \"hint\" is ignored"), std::string::npos)
        << run.err;
    // Warnings must not be worded as errors. The summary with "0 errors" goes to out, so it does
    // not disturb this search.
    EXPECT_EQ(run.err.find("error"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("0 errors, 2 warnings"), std::string::npos) << run.out;
}

TEST_F(LevelToolsTest, ATutorialLevelWithoutItsScriptedCellsIsWarnedAbout) {
    // Level 0's script colours row 0 and (2, 2), where its hand also starts.
    WriteFile(
        file,
        Catalogue(0, R"({"move":5,"typeCount":4,"orders":[{"type":11,"count":5}],)"
                     R"("levelDesign":"{{1, 1, 1, 0, 0}, {1, 1, 1, 1, 1}, {1, 2, 0, 2, 1}}"})"));
    const ToolRun run = Check(file);
    EXPECT_EQ(run.status, 0) << run.err;
    // Rows and columns count from 0 in the order of the text. The board's only zeros are the last
    // two cells of its first row, (0, 3) and (0, 4), and the middle of its third, (2, 2), so the
    // list names just these.
    EXPECT_NE(run.err.find("warning: level 0: the tutorial needs a block at row, column (0, 3), "
                           "(0, 4), (2, 2)"),
              std::string::npos)
        << run.err;
    // The same board past the tutorial's levels is no concern.
    WriteFile(
        file,
        Catalogue(4, R"({"move":5,"typeCount":4,"orders":[{"type":11,"count":5}],)"
                     R"("levelDesign":"{{1, 1, 1, 0, 0}, {1, 1, 1, 1, 1}, {1, 2, 0, 2, 1}}"})"));
    EXPECT_EQ(Check(file).err, "");
}

TEST_F(LevelToolsTest, FormatRewritesCanonicallyAndNamesTheKeysItDrops) {
    // Has blanks, keys in another order and one unknown key at each depth, in the level and in its
    // order, so the rewrite has something of each kind to put right.
    const std::string messy =
        "{ \"levels\": [\n  { \"levelDesign\": \"{{1}}\", \"orders\": [ { \"count\": 2, \"type\": "
        "11, "
        "\"old\": 1 } ],\n    \"typeCount\": 3, \"move\": 9, \"note\": \"x\" } ] }\n";
    WriteFile(file, messy);
    ToolRun run = Format(file);
    EXPECT_EQ(run.status, 0) << run.err;
    // An exact match, so a trailing newline or another key order would fail it too.
    EXPECT_EQ(
        ReadFile(file),
        R"({"levels":[{"move":9,"typeCount":3,"orders":[{"type":11,"count":2}],"levelDesign":"{{1}}"}]})");
    EXPECT_NE(run.err.find("level 0: unknown key \"note\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("level 0, order 0: unknown key \"old\""), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("rewrote 1 level"), std::string::npos) << run.out;

    // A second run on the result must find nothing to change and no key left to drop; otherwise
    // the canonical form would not be stable.
    run = Format(file);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("already in canonical form"), std::string::npos) << run.out;
}

TEST_F(LevelToolsTest, FormatRefusesAFileThatDoesNotLoadAndLeavesItUntouched) {
    // Three ways not to load: a trailing comma, which is not JSON; valid JSON whose move is a
    // string; and valid JSON with an array where the catalogue object belongs.
    for (const std::string& broken :
         {std::string("{\"levels\":[{\"move\":1,}]}"), std::string(R"({"levels":[{"move":"5"}]})"),
          std::string(R"([1, 2])")}) {
        WriteFile(file, broken);
        const ToolRun run = Format(file);
        EXPECT_EQ(run.status, 1) << broken;
        EXPECT_NE(run.err.find("not rewritten"), std::string::npos) << run.err;
        EXPECT_EQ(ReadFile(file), broken);
    }
    const ToolRun run = Format(dir.path() / "absent.json");
    EXPECT_EQ(run.status, 1);
    // A failed format must not create the file it could not read.
    EXPECT_FALSE(fs::exists(dir.path() / "absent.json"));
}

TEST_F(LevelToolsTest, FormatKeepsLevelsWhoseValuesOnlyTheCheckObjectsTo) {
    // The limit -4, the typeCount 12 and a design that is no grid are all errors to the check, but
    // each has the right JSON type, which is all that loading needs. The formatter can thus tidy a
    // level that is still being worked on.
    const std::string text =
        Catalogue(0, R"({"move":-4,"typeCount":12,"orders":[],"levelDesign":"oops"})");
    WriteFile(file, text);
    const ToolRun run = Format(file);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(file), text);
}

// The same tools through the real command line, as designers run them.
TEST_F(LevelToolsTest, TheExecutableRunsBothToolsWithTheirExitStatus) {
    auto run = [&](const std::string& arguments) {
        // The single quotes keep a path with blanks as one shell argument. Output is discarded,
        // since only the exit status is examined here.
        const std::string command =
            std::string("'") + CHROMALIFT_EXECUTABLE + "' " + arguments + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code, so it has to be unpacked. An
        // abnormal end becomes -1, which matches neither expected status.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const std::string quoted = "'" + file.string() + "'";
    // The leading blank leaves the catalogue sound but not canonical: the check must accept it,
    // and the formatter has a real change to make, which the comparison with Catalogue() then
    // proves.
    WriteFile(file, " " + Catalogue());
    EXPECT_EQ(run("--check-levels " + quoted), 0);
    EXPECT_EQ(run("--format-levels " + quoted), 0);
    EXPECT_EQ(ReadFile(file), Catalogue());

    WriteFile(file, "{\"levels\":[");
    EXPECT_EQ(run("--check-levels " + quoted), 1);
    EXPECT_EQ(run("--format-levels " + quoted), 1);
    EXPECT_EQ(ReadFile(file), "{\"levels\":[");
}

// Every file of the public JSON parsing suite: a clear answer and an exit status each, never a
// crash or a hang, and every file that must not parse is refused.
TEST_F(LevelToolsTest, JsonSuiteFilesAllGetAnAnswerAndInvalidOnesAreRefused) {
    const fs::path suite = fs::path(CHROMALIFT_SHARED_TESTDATA) / "json-test-suite";
    // The suite lies outside the test's own data, so its absence skips the test instead of failing
    // it.
    if (!fs::is_directory(suite))
        GTEST_SKIP() << "the JSON test suite is not at " << suite
                     << " (configure with -DCHROMALIFT_SHARED_TESTDATA=DIR to point elsewhere)";

    int files = 0;
    for (const char* folder : {"test_parsing", "test_transform"}) {
        for (const auto& entry : fs::directory_iterator(suite / folder)) {
            const std::string name = entry.path().filename().string();
            ++files;
            const ToolRun check = Check(entry.path());
            EXPECT_TRUE(check.status == 0 || check.status == 1) << name;
            // Even a file that parses is no sound catalogue of 29 levels, so the tool must have
            // something to say about each, under the file's path.
            EXPECT_NE(check.err.find(entry.path().string() + ": "), std::string::npos) << name;
            // With a start position of 0, rfind can match only at the beginning, so this is a
            // prefix test. The suite marks with n_ the files a parser must reject; the others need
            // only the answer checked above.
            if (name.rfind("n_", 0) != 0) continue;

            EXPECT_EQ(check.status, 1) << name;
            EXPECT_NE(check.err.find(": error: "), std::string::npos) << name << check.err;
            // The formatter refuses it too and leaves the bytes alone.
            const std::string original = ReadFile(entry.path());
            // The formatter rewrites in place, so it is given a copy and the shared suite stays as
            // it was.
            WriteFile(file, original);
            const ToolRun format = Format(file);
            EXPECT_EQ(format.status, 1) << name;
            EXPECT_EQ(ReadFile(file), original) << name;
        }
    }
    // Without this, empty folders would let the loops pass without checking a single file.
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace cl
