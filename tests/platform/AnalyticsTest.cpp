// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Analytics.hpp"
#include "platform/DataDirectory.hpp"
#include "support/FileBytes.hpp"

namespace cl {
namespace {

namespace fs = std::filesystem;

// 2026-12-23T18:00:00Z
const std::chrono::system_clock::time_point kWallTime{std::chrono::seconds(1798048800)};

// A missing file gives an empty list, so callers assert the size before they index. A last line
// without its newline still counts as a line, which the torn-line test relies on.
std::vector<std::string> ReadLines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Collects what is written to std::cerr while it lives.
class CerrCapture {
  public:
    // The one-argument rdbuf installs the new buffer and returns the previous one. The member
    // buffer must stay declared before old, because members are built in declaration order and
    // this initializer uses it.
    CerrCapture() : old(std::cerr.rdbuf(buffer.rdbuf())) {}
    // Restoring here, before the members are destroyed, keeps std::cerr from pointing at a dead
    // buffer. Captures can nest if they end in reverse order, each putting back the one it
    // replaced.
    ~CerrCapture() { std::cerr.rdbuf(old); }
    std::string text() const { return buffer.str(); }

  private:
    std::ostringstream buffer;
    std::streambuf* old;
};

class JsonLinesAnalyticsTest : public ::testing::Test {
  protected:
    JsonLinesAnalytics Make() {
        // The clock lambda reads gameSeconds through this at call time, so a test sets the time of
        // the next event by assigning the field. Wall time is constant, which makes whole lines
        // comparable.
        return JsonLinesAnalytics(
            file, [this] { return gameSeconds; }, [] { return kWallTime; });
    }

    // Must stay declared before file, whose initializer calls dir.path().
    TemporaryDirectory dir{"chromalift-analytics-test-"};
    fs::path file = dir.path() / JsonLinesAnalytics::kFileName;
    double gameSeconds = 12.5;
};

TEST_F(JsonLinesAnalyticsTest, EachOperationWritesItsLineShape) {
    auto analytics = Make();
    analytics.GameStarted("LevelID_3");
    gameSeconds = 40.0;
    analytics.GameFinished(true, 7.0f, "LevelID_3");
    gameSeconds = 0.1;
    analytics.CustomEvent("LevelSuccess:Level_3");

    // Compared as raw text, so key order and number format count too: 40.0 appears as 40 and 7.0f
    // as 7. The second entry is two adjacent literals joined into one line.
    const std::vector<std::string> expected = {
        R"({"t":12.5,"utc":"2026-12-23T18:00:00Z","op":"game_started","level":"LevelID_3"})",
        R"({"t":40,"utc":"2026-12-23T18:00:00Z","op":"game_finished","complete":true,"score":7,)"
        R"("level":"LevelID_3"})",
        R"({"t":0.1,"utc":"2026-12-23T18:00:00Z","op":"custom","event":"LevelSuccess:Level_3"})",
    };
    EXPECT_EQ(ReadLines(file), expected);
}

TEST_F(JsonLinesAnalyticsTest, LinesParseBackToTheValuesGiven) {
    // The newline inside this text must be escaped on writing. Left raw, it would split one event
    // over two lines and break the count of three below.
    const std::string awkward = "quote \" slash \\ tab \t line \n bell \x07 é";
    auto analytics = Make();
    gameSeconds = 1.0 / 3.0;
    analytics.GameFinished(false, 0.1f, awkward);
    analytics.CustomEvent(awkward);
    analytics.GameStarted("bad \xff utf-8");  // must not throw; the byte is replaced

    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    const auto finished = nlohmann::json::parse(lines[0]);
    // An exact comparison: 1.0 / 3.0 has no finite decimal form, so it passes only if enough
    // digits are written to restore the same double.
    EXPECT_EQ(finished["t"].get<double>(), 1.0 / 3.0);
    EXPECT_EQ(finished["op"], "game_finished");
    EXPECT_EQ(finished["complete"], false);
    EXPECT_EQ(finished["score"].get<float>(), 0.1f);
    EXPECT_EQ(finished["level"], awkward);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], awkward);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, standing in for the single
    // invalid byte 0xFF.
    EXPECT_EQ(nlohmann::json::parse(lines[2])["level"], "bad \xEF\xBF\xBD utf-8");
}

TEST_F(JsonLinesAnalyticsTest, LaterSessionsAppendAndEveryLineIsOnDiskAtOnce) {
    // The temporary writer is destroyed at the end of this statement, so the first session is over
    // before the second begins.
    Make().GameStarted("LevelID_0");
    auto second = Make();
    second.CustomEvent("LevelRestart:Level_0");
    // Read while the second writer is still open: its line must already be flushed.
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["op"], "game_started");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "LevelRestart:Level_0");
}

TEST_F(JsonLinesAnalyticsTest, UnwritableFileWarnsOnceAndPlayGoesOn) {
    CerrCapture errors;
    JsonLinesAnalytics analytics(dir.path(), [] { return 0.0; });  // a directory, not a file
    analytics.GameStarted("LevelID_0");
    analytics.CustomEvent("LevelStart:Level_0");
    analytics.GameFinished(true, 1.0f, "LevelID_0");
    const std::string text = errors.text();
    EXPECT_NE(text.find("analytics log"), std::string::npos) << text;
    // Each warning ends in one newline, so a count of 1 after three events shows that the later
    // two added nothing.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

TEST_F(JsonLinesAnalyticsTest, TornLastLineIsLeftAloneAndTheNextEventStartsANewLine) {
    // A crash or a full disk mid-write leaves a last line without its newline.
    const std::string torn = R"({"t":3,"utc":"2026-12-23T18:00:00Z","op":"cust)";
    // The file starts with one whole line, then the torn one with no newline after it. The two
    // events below bring the total to four lines.
    WriteFile(file, R"({"t":1,"utc":"2026-12-23T18:00:00Z","op":"custom","event":"A"})"
                    "\n" +
                        torn);
    CerrCapture errors;
    {
        auto analytics = Make();
        analytics.GameStarted("LevelID_2");
        analytics.CustomEvent("LevelRestart:Level_2");
    }
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], torn);
    EXPECT_EQ(nlohmann::json::parse(lines[2])["level"], "LevelID_2");
    EXPECT_EQ(nlohmann::json::parse(lines[3])["event"], "LevelRestart:Level_2");
    const std::string text = errors.text();
    EXPECT_NE(text.find("unfinished last line"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;

    // A log that ends cleanly is appended to with nothing in between and no warning.
    CerrCapture quiet;
    // The torn line now sits mid-file and the file ends with a newline, so this writer adds only
    // its own line, 4 + 1 = 5, and stays silent.
    Make().CustomEvent("LevelSuccess:Level_2");
    EXPECT_EQ(ReadLines(file).size(), 5u);
    EXPECT_EQ(quiet.text(), "");
}

TEST(MemoryAnalyticsTest, RecordsEventsInOrderAsTexts) {
    MemoryAnalytics analytics;
    analytics.GameStarted("LevelID_0");
    analytics.CustomEvent("LevelStart:Level_0");
    analytics.GameFinished(true, 7.0f, "LevelID_0");
    analytics.GameFinished(false, 2.5f, "LevelID_0");
    // Scores drop needless zeros: 7.0f reads as 7, while 2.5f keeps its fraction.
    EXPECT_EQ(analytics.EventTexts(),
              (std::vector<std::string>{"game_started LevelID_0", "custom LevelStart:Level_0",
                                        "game_finished true 7 LevelID_0",
                                        "game_finished false 2.5 LevelID_0"}));
    ASSERT_EQ(analytics.events().size(), 4u);
    EXPECT_EQ(analytics.events()[2].op, AnalyticsEvent::Op::GameFinished);
    EXPECT_EQ(analytics.events()[2].score, 7.0f);
    analytics.Clear();
    EXPECT_TRUE(analytics.EventTexts().empty());
}

}  // namespace
}  // namespace cl
