// SPDX-License-Identifier: MIT
// Players' play read from their analytics logs, beside the simulated figures: a log the headless
// game wrote itself, and a hand-made one with repeating levels, continues, other events and a
// torn last line.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/AnalyticsReport.hpp"
#include "app/HeadlessRunner.hpp"
#include "app/SimulationTally.hpp"
#include "platform/DataDirectory.hpp"
#include "scenes/SceneList.hpp"

namespace cl {
namespace {

// Follows an analytics log from its lines in a file, through ReadAnalyticsLog adding them up per
// catalogue entry, to RunReportAnalytics setting the totals beside a simulation result. The first
// test lets RunAutoplay produce the log and checks the summary against the lines that same run
// printed. The second writes its log by hand, so that each expected count can be traced to a line,
// and then passes the file to the text and the JSON report. Both keep their files in a temporary
// directory of their own.
TEST(AnalyticsReport, ReadsTheLogTheHeadlessGameWrites) {
    TemporaryDirectory dir("chromalift-analytics-report-");
    Options play;
    play.headless = play.autoplay = true;
    play.levels = 3;
    play.dataDir = dir.path().string();
    std::ostringstream out, err;
    ASSERT_EQ(RunAutoplay(play, CHROMALIFT_EXECUTABLE, GameScenes(), out, err), 0) << err.str();
    // A relaunch on the same data directory reports a restart of level 3: no attempt.
    Options relaunch;
    relaunch.headless = true;
    relaunch.frames = 3;
    relaunch.dataDir = dir.path().string();
    // This run appends to the same out stream as the bot's run, so the bot's lines come first in
    // it.
    ASSERT_EQ(RunHeadless(relaunch, CHROMALIFT_EXECUTABLE, GameScenes(), out, err), 0);

    AnalyticsSummary summary;
    std::string error;
    ASSERT_TRUE(ReadAnalyticsLog(dir.path(), summary, &error)) << error;
    EXPECT_EQ(summary.files, 1);
    EXPECT_EQ(summary.unreadable, 0);
    ASSERT_EQ(summary.entries.size(), 3u);
    // The bot's own lines say how many moves each level took.
    std::istringstream lines(out.str());
    std::string line;
    // Stops after three lines, which keeps anything the relaunch printed out of the comparison.
    for (int level = 0; level < 3 && std::getline(lines, line); ++level) {
        std::istringstream fields(line);
        int attempt = 0, number = 0, index = 0, moves = 0;
        std::string outcome;
        fields >> attempt >> number >> index >> outcome >> moves;
        const PlayedLevel& played = summary.entries.at(level);
        EXPECT_EQ(played.attempts, 1) << level;
        EXPECT_EQ(played.wins, outcome == "won" ? 1 : 0) << level;
        // With one attempt per entry the histogram holds a single count, so its median is exactly
        // that attempt's number of moves.
        EXPECT_EQ(HistogramMedian(played.movesHistogram), moves) << level;
        EXPECT_EQ(played.continues, 0);
    }
}

TEST(AnalyticsReport, CountsRepeatingLevelsUnderTheirEntriesAndSkipsWhatItDoesNotKnow) {
    TemporaryDirectory dir("chromalift-analytics-report-");
    const std::filesystem::path log = dir.path() / "from-a-phone.jsonl";
    // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
    // closes the file before ReadAnalyticsLog opens it.
    std::ofstream(log, std::ios::binary)
        << R"({"t":1,"op":"game_started","level":"LevelID_30"})" "\n"
        << R"({"t":2,"op":"custom","event":"LevelRestart:Level_30"})" "\n"
        << R"({"t":3,"op":"game_finished","complete":false,"score":12,"level":"LevelID_30"})" "\n"
        << R"({"t":4,"op":"custom","event":"Use_Continue:Level_30"})" "\n"
        << R"({"t":5,"op":"game_finished","complete":true,"score":15,"level":"LevelID_30"})" "\n"
        << R"({"t":6,"op":"game_finished","complete":true,"score":8,"level":"LevelID_15"})" "\n"
        << R"({"t":7,"op":"purchase","item":"gems"})" "\n"
        << R"({"t":8,"op":"game_finished","complete":true,"score":3,"level":"Bonus"})" "\n"
        << R"({"t":9,"op":"game_finished","complete":true,"score":5,"lev)";  // torn by a crash

    AnalyticsSummary summary;
    std::string error;
    ASSERT_TRUE(ReadAnalyticsLog(log, summary, &error)) << error;
    EXPECT_EQ(summary.unreadable, 1);
    // Nine lines less the torn one. Records of other kinds and the "Bonus" level count here too,
    // although they add nothing to the entries.
    EXPECT_EQ(summary.records, 8);
    ASSERT_EQ(summary.entries.size(), 1u);  // level 30 plays entry 15
    const PlayedLevel& played = summary.entries.at(15);
    // The attempts are the finishes at t 3, 5 and 6; the start at t 1 adds none. The loss before
    // the continue and the win after it count as two attempts.
    EXPECT_EQ(played.attempts, 3);
    EXPECT_EQ(played.wins, 2);
    EXPECT_EQ(played.continues, 1);
    // The scores serve as move counts: 8, 12 and 15 have the median 12. The wins alone are 8 and
    // 15, and an even count takes the mean of the middle two, 11.5.
    EXPECT_EQ(HistogramMedian(played.movesHistogram), 12);
    EXPECT_EQ(HistogramMedian(played.winMovesHistogram), 11.5);

    // Beside a simulated result for the same entry.
    SimulationTally simulated;
    simulated.playsPerLevel = 4;
    LevelTally tally;
    tally.level = tally.entry = 15;
    tally.bot = "casual";
    tally.plays = 4;
    tally.wins = 1;
    // The index is the number of moves and the value the number of plays: one win in 9 moves. The
    // next histogram adds three plays of 12 moves, which makes up the 4 plays.
    tally.winMovesHistogram = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    tally.movesHistogram = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 3};
    simulated.levels.push_back(tally);
    const std::filesystem::path result = dir.path() / "simulated.json";
    std::ofstream(result) << simulated.ToJson();

    Options options;
    options.reportAnalytics = {log.string(), (dir.path() / "missing").string()};
    options.simulated = result.string();
    std::ostringstream out, err;
    // One missing input makes the status 1 even though the other log can be read, and the message
    // has to name the missing one.
    EXPECT_EQ(RunReportAnalytics(options, CHROMALIFT_EXECUTABLE, GameScenes(), out, err), 1);
    EXPECT_NE(err.str().find("missing"), std::string::npos) << err.str();

    options.reportAnalytics.pop_back();
    // Both streams are emptied so that text from the failed call cannot satisfy the checks below.
    out.str("");
    err.str("");
    ASSERT_EQ(RunReportAnalytics(options, CHROMALIFT_EXECUTABLE, GameScenes(), out, err), 0)
        << err.str();
    EXPECT_NE(err.str().find("torn"), std::string::npos) << err.str();
    std::istringstream lines(out.str());
    // Keeps the line that starts with "15 ", the row of entry 15; row stays empty if there is
    // none, and the searches below then fail.
    std::string line, row;
    while (std::getline(lines, line))
        if (line.rfind("15 ", 0) == 0) row = line;
    // 2 wins in 3 attempts are 66.7 %. The simulated side has 1 win in 4 plays, 25.0 %, with a
    // median of 9 moves for its wins.
    EXPECT_NE(row.find("66.7 %"), std::string::npos) << out.str();
    EXPECT_NE(row.find("| 25.0 %, 9"), std::string::npos) << out.str();

    // The same as a document, with the histograms, so reports of many logs can be merged exactly.
    options.json = true;
    // The whole stream is parsed as one JSON document below, so the text report must be gone
    // first.
    out.str("");
    ASSERT_EQ(RunReportAnalytics(options, CHROMALIFT_EXECUTABLE, GameScenes(), out, err), 0)
        << err.str();
    const nlohmann::json doc = nlohmann::json::parse(out.str());
    EXPECT_EQ(doc["unreadable_lines"], 1);
    EXPECT_EQ(doc["simulated"]["plays_per_level"], 4);
    ASSERT_EQ(doc["levels"].size(), 1u);
    const nlohmann::json& entry = doc["levels"][0];
    EXPECT_EQ(entry["entry"], 15);
    EXPECT_EQ(entry["attempts"], 3);
    EXPECT_EQ(entry["wins"], 2);
    EXPECT_EQ(entry["continues"], 1);
    EXPECT_EQ(entry["win_moves_median"], 11.5);
    EXPECT_EQ(entry["moves_histogram"][12], 1);
    // The low and high rates must lie strictly on either side of the measured 2/3, so a range
    // shrunk to a point fails.
    EXPECT_LT(entry["win_rate_low"], 2.0 / 3.0);
    EXPECT_GT(entry["win_rate_high"], 2.0 / 3.0);
    ASSERT_EQ(entry["simulated"].size(), 1u);
    EXPECT_EQ(entry["simulated"][0]["bot"], "casual");
    EXPECT_EQ(entry["simulated"][0]["win_rate"], 0.25);
    EXPECT_EQ(entry["simulated"][0]["win_moves_median"], 9);
}

}  // namespace
}  // namespace cl
