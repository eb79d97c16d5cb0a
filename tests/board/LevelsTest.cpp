// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>

#include "board/Levels.hpp"
#include "levels/BlockType.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "support/FileBytes.hpp"

namespace cl {
namespace {

namespace fs = std::filesystem;
using Kind = Levels::Problem::Kind;

// Checks the level file's writer and reader, the lookups from level number and goal code, and the
// Levels holder that loads and saves the file. SampleList and kSampleText are the same document as
// data and as text, so writing one must give the other and reading must lead back. A read returns
// levels together with a list of problems, and only problems of kind Error keep a document from
// loading; the two parameterised suites look for a part of the first such message. The later tests
// work on files in temporary directories, and the last one runs the holder inside an engine scene.
Levels::LevelList SampleList() {
    Levels::LevelList list;
    list.levels.push_back({20, 4, {{11, 10}, {20, 5}}, "{{1, 1}, {0, 2}}"});
    list.levels.push_back({-3, 9, {}, ""});
    return list;
}

// The writer's exact form: no white space, and the keys in the order move, typeCount, orders,
// levelDesign. The second level has a negative move count and an empty design, which are kept as
// they are and not refused.
constexpr const char* kSampleText =
    R"({"levels":[{"move":20,"typeCount":4,"orders":[{"type":11,"count":10},{"type":20,"count":5}],)"
    R"("levelDesign":"{{1, 1}, {0, 2}}"},{"move":-3,"typeCount":9,"orders":[],"levelDesign":""}]})";

// The first error's description, or "" when the document loads.
std::string FirstError(const Levels::ReadResult& result) {
    for (const auto& problem : result.problems) {
        // Unknown and missing keys are listed as problems too, but a document with them still
        // loads, so they are passed over here.
        if (problem.kind == Kind::Error) return problem.Describe();
    }
    return "";
}

TEST(LevelFileWriter, WritesTheCanonicalBytes) {
    EXPECT_EQ(Levels::WriteLevelList(SampleList()), kSampleText);
    // An empty list still writes the "levels" key.
    EXPECT_EQ(Levels::WriteLevelList({}), R"({"levels":[]})");
}

TEST(LevelFileWriter, EscapesDesignTextsTheStandardWayAndKeepsUtf8) {
    Levels::LevelList list;
    // Covers a quote, a backslash, a newline, a tab and the control byte 0x01, which are escaped,
    // and a two-byte UTF-8 letter and a slash, which pass unchanged. The last byte, 0xFF, can
    // never occur in UTF-8 and comes out as the replacement character U+FFFD, bytes EF BF BD.
    list.levels.push_back({1, 1, {}, "q\"b\\n\nt\tc\x01 \xC3\xA9 / \xFF"});
    EXPECT_EQ(Levels::WriteLevelList(list),
              "{\"levels\":[{\"move\":1,\"typeCount\":1,\"orders\":[],\"levelDesign\":"
              "\"q\\\"b\\\\n\\nt\\tc\\u0001 \xC3\xA9 / \xEF\xBF\xBD\"}]}");
}

TEST(LevelFileWriter, ExtremeIntegersStayPlainAndRoundTrip) {
    Levels::LevelList list;
    // Both ends of the 32-bit range, in level fields and in an order, so that a detour through a
    // floating-point form or a narrower type would show.
    list.levels.push_back({INT32_MAX, INT32_MIN, {{INT32_MIN, INT32_MAX}}, "{{1}}"});
    const std::string text = Levels::WriteLevelList(list);
    EXPECT_NE(text.find("\"move\":2147483647"), std::string::npos);
    EXPECT_NE(text.find("\"typeCount\":-2147483648"), std::string::npos);
    const Levels::ReadResult read = Levels::ReadLevelList(text);
    ASSERT_TRUE(read.ok()) << FirstError(read);
    EXPECT_EQ(read.levels, list);
}

TEST(LevelFileReader, ReadsWhatTheWriterWroteAndWritesItAgainUnchanged) {
    const Levels::ReadResult read = Levels::ReadLevelList(kSampleText);
    ASSERT_TRUE(read.ok()) << FirstError(read);
    // Stronger than ok(): the writer's own output must not cause even an unknown or missing key
    // report.
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.levels, SampleList());
    EXPECT_EQ(Levels::WriteLevelList(read.levels), kSampleText);
}

TEST(LevelFileReader, TakesAnyKeyOrderAndWhiteSpaceAndReportsUnknownKeys) {
    // Starts with a UTF-8 byte order mark and mixes CRLF, LF and a tab. The keys are shuffled
    // inside the level and inside both orders.
    const char* text =
        "\xEF\xBB\xBF{ \"note\" : \"x\",\r\n"
        "  \"levels\" : [ { \"levelDesign\" : \"{{1, 1}, {0, 2}}\", \"extra\": [1, {\"a\": 2}],\n"
        "    \"orders\" : [ { \"count\" : 5, \"type\" : 20, \"why\": null },\n"
        "                 { \"count\" : 10, \"type\" : 11 } ],\n"
        "    \"typeCount\" : 4, \"move\" : 20 } ]\t}\n";
    const Levels::ReadResult read = Levels::ReadLevelList(text);
    ASSERT_TRUE(read.ok()) << FirstError(read);
    ASSERT_EQ(read.levels.levels.size(), 1u);
    const Levels::Level& level = read.levels.levels[0];
    EXPECT_EQ(level.move, 20);
    EXPECT_EQ(level.typeCount, 4);
    // The keys within an order may come in either sequence, but the orders themselves stay in file
    // order: type 20 first here, unlike in SampleList.
    EXPECT_EQ(level.orders, (std::vector<Levels::Order>{{20, 5}, {11, 10}}));
    EXPECT_EQ(level.levelDesign, "{{1, 1}, {0, 2}}");

    // Level, order and key of each report, where -1 means that the key lies outside any level or
    // any order. The "a" inside the value of "extra" is not expected, since an unknown key's value
    // is not searched further.
    std::vector<std::tuple<int, int, std::string>> unknown;
    for (const auto& problem : read.problems) {
        EXPECT_EQ(problem.kind, Kind::UnknownKey) << problem.Describe();
        unknown.emplace_back(problem.level, problem.order, problem.key);
    }
    // Sorted so that the test does not depend on the sequence in which the reader reports keys.
    std::sort(unknown.begin(), unknown.end());
    EXPECT_EQ(unknown, (std::vector<std::tuple<int, int, std::string>>{
                           {-1, -1, "note"}, {0, -1, "extra"}, {0, 0, "why"}}));
}

TEST(LevelFileReader, MissingKeysReadAsZeroEmptyListAndEmptyText) {
    Levels::ReadResult read = Levels::ReadLevelList(R"({"levels":[{}, {"orders":[{}]}]})");
    ASSERT_TRUE(read.ok()) << FirstError(read);
    ASSERT_EQ(read.levels.levels.size(), 2u);
    EXPECT_EQ(read.levels.levels[0], Levels::Level{});
    EXPECT_EQ(read.levels.levels[1].orders, (std::vector<Levels::Order>{{0, 0}}));
    int missing = 0;
    for (const auto& problem : read.problems)
        missing += problem.kind == Kind::MissingKey;
    // The first level lacks its four keys, the second lacks three because it has "orders", and its
    // one order lacks both "type" and "count": nine reports.
    EXPECT_EQ(missing, 4 + 3 + 2);

    // Even the top-level "levels" key may be absent; the result is an empty list and not an error.
    read = Levels::ReadLevelList("{}");
    EXPECT_TRUE(read.ok());
    EXPECT_TRUE(read.levels.levels.empty());
}

TEST(LevelFileReader, KeepsATypeCountOutsideTheColourList) {
    // A count of 0 and one of 12 load unchanged: the reader checks that the value is a 32-bit
    // integer, not that it makes sense as a number of colours.
    const Levels::ReadResult read = Levels::ReadLevelList(
        R"({"levels":[{"move":5,"typeCount":0,"orders":[],"levelDesign":"{{1}}"},)"
        R"({"move":5,"typeCount":12,"orders":[],"levelDesign":"{{1}}"}]})");
    ASSERT_TRUE(read.ok()) << FirstError(read);
    EXPECT_EQ(read.levels.levels[0].typeCount, 0);
    EXPECT_EQ(read.levels.levels[1].typeCount, 12);
}

struct DataErrorCase {
    std::string text;
    const char* expected;  // part of the first error's description
};

// GoogleTest finds this overload by its argument type and prints the document's text for a failing
// case instead of the struct's raw bytes.
void PrintTo(const DataErrorCase& c, std::ostream* out) {
    *out << c.text;
}

class LevelFileDataError : public ::testing::TestWithParam<DataErrorCase> {};

TEST_P(LevelFileDataError, KeepsTheDocumentFromLoadingAndNamesLevelAndKey) {
    const Levels::ReadResult read = Levels::ReadLevelList(GetParam().text);
    EXPECT_FALSE(read.ok());
    const std::string error = FirstError(read);
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Each argument is pasted in as raw JSON, so a string value must bring its own quotes:
// OneLevel("\"5\"") gives "move":"5". A sound level 0 comes first, so a message naming level 1
// proves that the reader reports the index of the faulty entry.
std::string OneLevel(const std::string& move, const std::string& typeCount = "4",
                     const std::string& orders = R"([{"type":11,"count":3}])",
                     const std::string& design = R"("{{1}}")") {
    return R"({"levels":[{"move":1,"typeCount":1,"orders":[],"levelDesign":"{{1}}"},{"move":)" +
           move + R"(,"typeCount":)" + typeCount + R"(,"orders":)" + orders + R"(,"levelDesign":)" +
           design + "}]}";
}

// 2.0 and 1e2 are whole numbers but are refused for being written as floating point. 2147483648
// and -2147483649 lie one step outside 32 bits, and 18446744073709551616 is 2 to the 64th, too big
// even for an unsigned 64-bit integer. A null is an error although a missing key is not.
INSTANTIATE_TEST_SUITE_P(
    Values, LevelFileDataError,
    ::testing::Values(
        DataErrorCase{OneLevel("1.5"),
                      "level 1: \"move\" must be an integer within 32 bits, found 1.5"},
        DataErrorCase{OneLevel("2.0"), "level 1: \"move\" must be an integer"},
        DataErrorCase{OneLevel("1e2"), "level 1: \"move\" must be an integer"},
        DataErrorCase{OneLevel("2147483648"), "found 2147483648"},
        DataErrorCase{OneLevel("-2147483649"), "found -2147483649"},
        DataErrorCase{OneLevel("18446744073709551616"), "level 1: \"move\""},
        DataErrorCase{OneLevel("\"5\""), "found a string"},
        DataErrorCase{OneLevel("true"), "found a boolean"},
        DataErrorCase{OneLevel("null"), "found null"},
        DataErrorCase{OneLevel("1", "4.5"), "level 1: \"typeCount\""},
        DataErrorCase{OneLevel("1", "4", R"([{"type":11.5,"count":3}])"),
                      "level 1, order 0: \"type\""},
        DataErrorCase{
            OneLevel("1", "4", R"([{"type":11,"count":[]}])"),
            "level 1, order 0: \"count\" must be an integer within 32 bits, found an array"},
        DataErrorCase{OneLevel("1", "4", R"({"type":11})"), "level 1: \"orders\" must be an array"},
        DataErrorCase{OneLevel("1", "4", "[7]"), "level 1, order 0: expected an order object"},
        DataErrorCase{OneLevel("1", "4", "[]", "11"), "level 1: \"levelDesign\" must be a string"},
        DataErrorCase{R"({"levels":[3]})", "level 0: expected a level object, found 3"},
        DataErrorCase{R"({"levels":{}})", "\"levels\" must be an array, found an object"},
        DataErrorCase{"[]", "the document is an array"},
        DataErrorCase{"\"levels\"", "the document is a string"}));

struct SyntaxCase {
    std::string text;
    const char* expected;
};

// Cut to 80 characters because the nesting cases are over 200 long.
void PrintTo(const SyntaxCase& c, std::ostream* out) {
    *out << c.text.substr(0, 80);
}

class LevelFileSyntaxError : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(LevelFileSyntaxError, IsAnErrorWithItsPosition) {
    const Levels::ReadResult read = Levels::ReadLevelList(GetParam().text);
    EXPECT_FALSE(read.ok());
    // Nothing read before the fault may be left in the result.
    EXPECT_TRUE(read.levels.levels.empty());
    const std::string error = FirstError(read);
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Lines and columns count from 1. The NUL case passes its length, 14, because a string built from
// the bare literal would end before the NUL. In the nesting case the outer object is depth 1 and
// the brackets start at column 7, so the 64th bracket, at column 70, is the first at depth 65. The
// last case ends in a stray comma, so it fails as plain bad JSON and shows that its 100 quoted
// brackets were not counted.
INSTANTIATE_TEST_SUITE_P(
    Texts, LevelFileSyntaxError,
    ::testing::Values(SyntaxCase{"", "line 1, column 1: does not parse as JSON"},
                      SyntaxCase{"{\n  \"levels\": [,]\n}", "line 2, column 14: does not parse"},
                      SyntaxCase{"{\"levels\":[]} x", "line 1, column 15"},
                      SyntaxCase{"{\"levels\":[1e99999]}",
                                 "line 1, column 18: does not parse as "
                                 "JSON: number overflow"},
                      SyntaxCase{std::string("{\"levels\":[]}\0", 14), "line 1, column 14: a NUL"},
                      SyntaxCase{"{\"levels\":[\"\xFF\"]}", "line 1, column 13"},
                      SyntaxCase{"{\"a\": " + std::string(100, '[') + std::string(100, ']') + "}",
                                 "line 1, column 70: arrays and objects nest deeper than 64"},
                      // Brackets inside strings do not nest.
                      SyntaxCase{"{\"a\": \"" + std::string(100, '[') + "\", }",
                                 "does not parse as JSON"}));

TEST(LevelFileReader, RefusesATextOverTheSizeLimitUnparsed) {
    // Well-formed JSON apart from its length, so only the size check can refuse it. The padding
    // alone fills the limit, and the 22 characters around it take the text over.
    std::string text = R"({"levels":[],"pad":")";
    text += std::string(Levels::kMaxFileBytes, ' ');
    text += "\"}";
    const Levels::ReadResult read = Levels::ReadLevelList(text);
    EXPECT_FALSE(read.ok());
    EXPECT_NE(FirstError(read).find("the file is " + std::to_string(text.size()) +
                                    " bytes, over the limit of 4194304 bytes (4 MiB)"),
              std::string::npos)
        << FirstError(read);
}

TEST(LevelFileReader, MessagesStayPrintableWhateverTheFileHolds) {
    // The key carries a non-ASCII letter and an escaped newline, and the broken literal a control
    // byte, so both the key report and the parse error have something unprintable to deal with.
    const Levels::ReadResult read =
        Levels::ReadLevelList("{\"levels\":[], \"k\xC3\xA9\\n\":1, \"x\": tru\x01}");
    for (const auto& problem : read.problems) {
        for (char c : problem.Describe()) {
            // Holds for signed and unsigned char alike: a byte above 0x7F is either negative and
            // fails the first test, or large and fails the second.
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << problem.Describe();
        }
    }
    EXPECT_FALSE(read.ok());
}

TEST(CatalogueIndex, PlaysTheFirst29OnceThenCyclesThroughTheLast15) {
    // From 29 on the index is 14 + (level - 29) % 15. Level 43 gives 14 + 14 = 28, level 44 wraps
    // to 14, and level 100 gives 14 + 71 % 15 = 25. Negative numbers give 0.
    const std::vector<std::pair<int, int>> cases = {{0, 0},        {28, 28}, {29, 14},
                                                    {43, 28},      {44, 14}, {100, 25},
                                                    {INT_MAX, 22}, {-1, 0},  {INT_MIN, 0}};
    for (const auto& [level, index] : cases) {
        EXPECT_EQ(GetCatalogueIndex(level), index) << "level number " << level;
    }
}

TEST(GoalCodes, MapToBlockTypesAndEverythingElseIsRed) {
    const std::vector<std::pair<int, BlockType>> cases = {
        {10, BlockType::RAINBOW},  {11, BlockType::RED},     {12, BlockType::YELLOW},
        {13, BlockType::GREEN},    {14, BlockType::BLUE},    {15, BlockType::PURPLE},
        {16, BlockType::TURQUESE}, {17, BlockType::PINK},    {18, BlockType::ORANGE},
        {20, BlockType::BOX},      {9, BlockType::RED},      {19, BlockType::RED},
        {21, BlockType::RED},      {0, BlockType::RED},      {-5, BlockType::RED},
        {INT_MIN, BlockType::RED}, {INT_MAX, BlockType::RED}};
    for (const auto& [code, type] : cases) {
        EXPECT_EQ(GetBlockType(code), type) << "goal code " << code;
        // Code 19 is a gap in the range. This check is what tells a real red, code 11, from a code
        // such as 9 that merely falls back to red.
        EXPECT_EQ(IsKnownGoalCode(code), code >= 10 && code <= 20 && code != 19) << code;
    }
    // The enum's own numbers are not goal codes: RAINBOW is 11 in the enum, while goal code 11
    // means RED and the rainbow's code is 10. A plain cast between the two would pick the wrong
    // type.
    EXPECT_EQ(static_cast<int>(BlockType::ORANGE), 7);
    EXPECT_EQ(static_cast<int>(BlockType::RAINBOW), 11);
}

class LevelsFileTest : public ::testing::Test {
  protected:
    // Must stay declared before file, whose initialiser uses its path; members are initialised in
    // order of declaration.
    TemporaryDirectory dir{"chromalift-levels-test-"};
    fs::path file = dir.path() / "level.json";
    Levels levels;
};

TEST_F(LevelsFileTest, SaveWritesTheCanonicalTextAndLoadReadsItBack) {
    levels.levels = SampleList();
    ASSERT_TRUE(levels.SaveJSON(file));
    EXPECT_EQ(ReadFile(file), kSampleText);

    // A second object, so the levels compared can only have come from the file.
    Levels other;
    ASSERT_TRUE(other.LoadJSON(file));
    EXPECT_EQ(other.levels, SampleList());
}

TEST_F(LevelsFileTest, LoadOfAMissingOrBrokenFileKeepsTheLevelsInMemory) {
    levels.levels = SampleList();
    EXPECT_FALSE(levels.LoadJSON(dir.path() / "absent.json"));
    EXPECT_EQ(levels.levels, SampleList());

    // Valid JSON with a value of the wrong kind, whereas the next file breaks off in the middle.
    // In both cases the levels held before must survive, so a load may replace them only once the
    // whole document has been accepted.
    WriteFile(file, R"({"levels":[{"move":1.5}]})");
    EXPECT_FALSE(levels.LoadJSON(file));
    EXPECT_EQ(levels.levels, SampleList());

    WriteFile(file, R"({"levels":[)");
    EXPECT_FALSE(levels.LoadJSON(file));
    EXPECT_EQ(levels.levels, SampleList());
}

TEST_F(LevelsFileTest, SaveToAnUnwritablePlaceFailsAndKeepsTheOldFile) {
    levels.levels = SampleList();
    EXPECT_FALSE(levels.SaveJSON(dir.path() / "no such folder" / "level.json"));
    // A failed save does not create the missing parent folder either.
    EXPECT_FALSE(fs::exists(dir.path() / "no such folder"));

    WriteFile(file, "old");
    // A directory already standing at the target path makes the save fail.
    fs::create_directory(dir.path() / "blocker");
    EXPECT_FALSE(levels.SaveJSON(dir.path() / "blocker"));
    EXPECT_EQ(ReadFile(file), "old");
}

// The editor scene's holder: one instance, loaded at creation from the file under the assets
// root whatever the working directory is.
TEST(LevelsComponent, FirstOneLoadsTheFileAtItsPathAndASecondRemovesItself) {
    TemporaryDirectory root{"chromalift-levels-scene-test-"};
    fs::create_directories(root.path() / "Assets" / "Resources");
    WriteFile(root.path() / "Assets" / "Resources" / "level.json", kSampleText);

    Engine engine;
    // Has to come before LoadScene, because the holder reads its file while the scene is being
    // built.
    engine.SetResources(std::make_unique<Resources>(root.path()));
    Levels* first = nullptr;
    Levels* second = nullptr;
    // The builder runs again at each load of the scene, so first and second are reassigned to the
    // new components then.
    engine.SetSceneList({[&](Scene& scene) {
        first = &scene.CreateObject("levels").AddComponent<Levels>();
        second = &scene.CreateObject("levels again").AddComponent<Levels>();
    }});
    engine.LoadScene(0);

    EXPECT_EQ(Levels::instance.Get(), first);
    EXPECT_EQ(first->levels, SampleList());
    // Checked before the step, while the second holder still exists; it has read nothing from the
    // file. The step then removes its object, after which this pointer must not be used.
    EXPECT_TRUE(second->levels.levels.empty());
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(engine.scene().Find("levels again"), nullptr);

    // Saving goes back to the same file, through the same root.
    first->levels.levels.pop_back();
    // Without a path the holder writes to the file it was loaded from, now with one level instead
    // of two.
    ASSERT_TRUE(first->SaveJSON());
    Levels::LevelList expected = SampleList();
    expected.levels.pop_back();
    EXPECT_EQ(ReadFile(root.path() / "Assets" / "Resources" / "level.json"),
              Levels::WriteLevelList(expected));

    // A reload builds a new holder, which claims the lapsed slot and reads the file anew.
    engine.LoadScene(0);
    engine.Step(1.0f / 60.0f);
    // This is the new component, since the reload ran the builder again. Its single level shows
    // that it read the saved file and not the original text.
    EXPECT_EQ(Levels::instance.Get(), first);
    EXPECT_EQ(first->levels, expected);
}

}  // namespace
}  // namespace cl
