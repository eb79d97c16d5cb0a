// SPDX-License-Identifier: MIT
// Export of the shown run: the CSV by moves, the JSON of the whole run with the tune's curve, and
// the panel writing them (and refusing a chart without a window to read it from).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "editor/EditorPanel.hpp"
#include "editor/EditorTest.hpp"
#include "editor/RunExport.hpp"

namespace cl {
namespace {

ExportedRun SmallRun() {
    ExportedRun exported;
    exported.entry = 12;
    exported.seed = 7;
    SimulatedLevel& run = exported.run;
    run.bot = "casual";
    run.moveLimit = 3;
    run.plays = 10;
    run.wins = 6;
    run.movesHistogram = {0, 1, 3, 6};     // [m]: attempts that used m moves
    run.winMovesHistogram = {0, 1, 3, 2};  // [m]: wins in m moves
    run.goals = {{"red", 20, 6}};
    return exported;
}

TEST(RunExportTest, TheCsvGivesEachMoveCountWithTheWinRateWithinThatLimit) {
    std::istringstream csv(RunCsv(SmallRun()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(csv, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "moves,attempts_using,wins_using,win_rate_within,win_rate_low,win_rate_high");
    EXPECT_EQ(lines[1].substr(0, 18), "1,1,1,0.1000,0.017");  // 1 win of 10 within 1 move
    EXPECT_EQ(lines[2].substr(0, 13), "2,3,3,0.4000,");
    EXPECT_EQ(lines[3].substr(0, 13), "3,6,2,0.6000,");
    EXPECT_EQ(ExportStem(SmallRun()), "level-12-casual-10-plays");
}

TEST(RunExportTest, TheJsonHoldsTheWholeRunAndTheTunesCurveWhenThereIsOne) {
    ExportedRun exported = SmallRun();
    nlohmann::json doc = nlohmann::json::parse(RunJson(exported));
    EXPECT_EQ(doc["format"], "chromalift-editor-run");
    EXPECT_EQ(doc["entry"], 12);
    EXPECT_EQ(doc["seed"], 7);
    EXPECT_EQ(doc["wins"], 6);
    EXPECT_EQ(doc["moves_histogram"], (std::vector<int>{0, 1, 3, 6}));
    EXPECT_EQ(doc["goals"][0]["met"], 6);
    ASSERT_EQ(doc["curve"].size(), 3u);
    EXPECT_DOUBLE_EQ(doc["curve"][2]["win_rate"].get<double>(), 0.6);
    EXPECT_FALSE(doc.contains("tune"));

    exported.tune = ExportedTune{0.6, 20, 50, {{1, 5, 0.1}, {2, 30, 0.6}}, 2};
    doc = nlohmann::json::parse(RunJson(exported));
    EXPECT_EQ(doc["tune"]["chosen"], 2);
    EXPECT_EQ(doc["tune"]["curve"][1]["wins"], 30);
    EXPECT_LT(doc["tune"]["curve"][1]["win_rate_low"].get<double>(), 0.6);
}

using RunExportPanelTest = EditorTest;

TEST_F(RunExportPanelTest, ThePanelWritesTheShownRunAndSaysWhatItCouldNot) {
    WriteCatalogue({"{{1, 1, 1}, {1, 1, 1}, {1, 2, 1}}"});
    Open();
    SimulatorSettings settings;
    settings.executable = CHROMALIFT_EXECUTABLE;
    settings.jobs = 2;
    EditorPanel panel(settings);
    panel.exportFolder = root.path().string();
    EXPECT_FALSE(panel.ExportRun(EditorPanel::Export::Csv));  // nothing shown yet
    EXPECT_EQ(panel.exportNotice(), "Nothing to export: simulate first.");

    panel.Choose(0, 20, 60);
    ASSERT_TRUE(panel.StartSimulation());
    ASSERT_TRUE(panel.WaitForRuns(120.0));
    ASSERT_TRUE(panel.ExportRun(EditorPanel::Export::Csv)) << panel.exportNotice();
    ASSERT_TRUE(panel.ExportRun(EditorPanel::Export::Json)) << panel.exportNotice();
    const std::string stem = (root.path() / "level-0-casual-20-plays").string();
    const nlohmann::json doc =
        nlohmann::json::parse(ReadTextFile(stem + ".json", 1 << 20).value_or("null"));
    EXPECT_EQ(doc["plays"], 20);
    EXPECT_EQ(doc["seed"], 1);
    const std::string csv = ReadTextFile(stem + ".csv", 1 << 20).value_or("");
    EXPECT_EQ(csv.rfind("moves,attempts_using", 0), 0u) << csv;

    // The chart waits for its frame; without a window there is none to read.
    ASSERT_TRUE(panel.ExportRun(EditorPanel::Export::Png));
    panel.WritePendingCharts();
    EXPECT_EQ(panel.exportNotice(), "Not exported: no window to read the chart from");
    // A writer that is given the chart's place and the file name.
    std::vector<fs::path> asked;
    panel.chartWriter = [&](EditorPanel::Area, const fs::path& file, std::string*) {
        asked.push_back(file);
        return true;
    };
    ASSERT_TRUE(panel.ExportRun(EditorPanel::Export::Png));
    panel.WritePendingCharts();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], fs::path(stem + ".png"));

    panel.exportFolder = (root.path() / "no-such-folder").string();
    EXPECT_FALSE(panel.ExportRun(EditorPanel::Export::Csv));
    EXPECT_NE(panel.exportNotice().find("is not a folder"), std::string::npos);
}

}  // namespace
}  // namespace cl
