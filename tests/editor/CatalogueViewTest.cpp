// SPDX-License-Identifier: MIT
// The catalogue view: the bands file beside the level file, every entry rated in the background
// by the real game executable, and chosen entries tuned to their bands as one undo step.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "editor/CatalogueView.hpp"
#include "editor/EditorTest.hpp"
#include "editor/LevelBands.hpp"

namespace cl {
namespace {

constexpr const char* kSound = "{{1, 1, 1}, {1, 1, 1}, {1, 2, 1}}";
// Two pickers under a 6 x 6 board with two bricks: a casual bot wins most plays within 20 moves,
// few within 4.
constexpr const char* kTunable =
    "{{1, 1, 1, 1, 1, 1}, {1, 3, 1, 1, 3, 1}, {1, 1, 1, 1, 1, 1}, "
    "{1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, "
    "{0, 0, 0, 0, 0, 0}, {0, 2, 0, 0, 2, 0}}";

struct BandsCase {
    const char* text;
    const char* problem;  // empty: the text reads
};

TEST(LevelBandsTest, ReadsTheDesignersBandsAndRefusesWhatIsNotOne) {
    const BandsCase cases[] = {
        {R"({"bands": [{"entry": 4, "casual": [0.5, 0.7], "greedy": [0.6, 0.8]}]})", ""},
        {R"({"bands": []})", ""},
        {R"([1, 2])", "not a bands file"},
        {R"({"bands": [{"casual": [0.5, 0.7]}]})", "without its entry"},
        {R"({"bands": [{"entry": 4}, {"entry": 4}]})", "listed twice"},
        {R"({"bands": [{"entry": 4, "casual": [0.7, 0.5]}]})", "low end first"},
        {R"({"bands": [{"entry": 4, "casual": [0.5, 1.5]}]})", "from 0 to 1"},
        {R"({"bands": [{"entry": 4, "casual": 0.5}]})", "two win rates"},
        {R"({"bands": [{"entry": -2}]})", "not a catalogue entry"},
    };
    for (const BandsCase& c : cases) {
        std::string why;
        const std::optional<LevelBands> bands = LevelBands::Parse(c.text, &why);
        EXPECT_EQ(bands.has_value(), std::string(c.problem).empty()) << c.text;
        if (!bands) {
            EXPECT_NE(why.find(c.problem), std::string::npos) << c.text << ": " << why;
        }
    }
    const LevelBands bands =
        *LevelBands::Parse(R"({"bands": [{"entry": 4, "casual": [0.5, 0.7]}]})", nullptr);
    ASSERT_TRUE(bands.For(4, "casual"));
    EXPECT_DOUBLE_EQ(bands.For(4, "casual")->middle(), 0.6);
    EXPECT_FALSE(bands.For(4, "planner"));  // the entry names no planner band
    EXPECT_FALSE(bands.For(5, "casual"));   // nor is entry 5 listed
    // The tutorials need no line: greedy always wins them, the others nearly always.
    EXPECT_DOUBLE_EQ(bands.For(2, "greedy")->low, 1.0);
    EXPECT_DOUBLE_EQ(bands.For(2, "casual")->low, 0.98);
}

TEST(LevelBandsTest, TheShippedBandsFileReads) {
    std::string why;
    const std::optional<LevelBands> bands = LevelBands::Read(
        fs::path(CHROMALIFT_SOURCE_DIR) / "Assets" / "Resources" / "level-bands.json", &why);
    ASSERT_TRUE(bands) << why;
    for (int entry = 0; entry < kPlayedLevelCount; ++entry)
        for (const char* bot : CatalogueView::kBots)
            EXPECT_TRUE(bands->For(entry, bot)) << "entry " << entry << ", " << bot;
}

class CatalogueViewTest : public EditorTest {
  protected:
    SimulatorSettings settings;
    CatalogueView view;

    void SetUp() override {
        settings.executable = CHROMALIFT_EXECUTABLE;
        settings.jobs = 2;
        view.plays = 40;
    }
    void WriteBands(const std::string& text) {
        ASSERT_TRUE(WriteTextFileAtomically(LevelBands::FileBeside(levelFile()), text));
    }
    // Polls as the window does each frame until no run is left.
    bool WaitForView(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            view.Poll(editor(), settings);
            Frames(1);
            if (!view.busy()) {
                view.Poll(editor(), settings);
                Frames(1);
                if (!view.busy()) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
};

TEST_F(CatalogueViewTest, RatesEntriesInTheBackgroundAndTunesTheChosenToTheirBandsInOneStep) {
    WriteCatalogue({kSound, kSound, kSound, kSound, kTunable, kTunable});
    WriteBands(R"({"bands": [{"entry": 4, "casual": [0.7, 0.9]},
                              {"entry": 5, "casual": [0.2, 0.4]}]})");
    Open();
    for (const int entry : {4, 5}) {
        catalogue().levels[static_cast<std::size_t>(entry)].move = 20;
        catalogue().levels[static_cast<std::size_t>(entry)].orders = {{11, 25}, {20, 2}};
    }
    Frames(1);
    view.LoadBands(editor().levelFile());
    ASSERT_TRUE(view.bands()) << view.bandsProblem();

    // Rating: every bot on each entry asked for, the progress counted entry by entry.
    ASSERT_TRUE(view.StartRating(editor(), {4, 5}, settings)) << view.notice();
    EXPECT_EQ(view.total(), 2);
    ASSERT_TRUE(WaitForView(300.0));
    EXPECT_EQ(view.done(), 2);
    ASSERT_EQ(view.rated().size(), 2u);
    for (const auto& [entry, rating] : view.rated()) {
        EXPECT_EQ(rating.failure, "");
        ASSERT_EQ(rating.byBot.size(), 3u) << entry;
        for (const SimulatedLevel& run : rating.byBot) {
            EXPECT_EQ(run.entry, entry);
            EXPECT_EQ(run.plays, 40);
            EXPECT_EQ(run.moveLimit, 20);
        }
        EXPECT_TRUE(view.RatingCurrent(editor(), entry));
    }

    // Nothing chosen: nothing to tune.
    EXPECT_FALSE(view.StartTune(editor(), "casual", settings));
    view.chosen() = {4, 5};
    ASSERT_TRUE(view.StartTune(editor(), "casual", settings)) << view.notice();
    ASSERT_TRUE(WaitForView(300.0));
    const int tuned4 = catalogue().levels[4].move;
    const int tuned5 = catalogue().levels[5].move;
    // The easier band asks for more moves than the harder one, both fewer than 20.
    EXPECT_LT(tuned5, tuned4) << view.notice();
    EXPECT_LT(tuned4, 20) << view.notice();
    EXPECT_NE(view.notice().find("Tuned 2 level(s) for casual"), std::string::npos)
        << view.notice();
    // Both were rated again at their new limits.
    EXPECT_EQ(view.rated().at(4).byBot.front().moveLimit, tuned4);
    EXPECT_EQ(view.rated().at(5).byBot.front().moveLimit, tuned5);
    EXPECT_TRUE(view.RatingCurrent(editor(), 4));

    // One undo step takes both limits back, and the ratings say they no longer describe them.
    ASSERT_TRUE(editor().Undo());
    EXPECT_EQ(catalogue().levels[4].move, 20);
    EXPECT_EQ(catalogue().levels[5].move, 20);
    EXPECT_FALSE(view.RatingCurrent(editor(), 4));
}

TEST_F(CatalogueViewTest, SaysWhyWhenThereAreNoBandsOrTheRunCannotStart) {
    WriteCatalogue({kSound, kSound, kSound, kSound, kTunable});
    Open();
    view.LoadBands(editor().levelFile());
    EXPECT_FALSE(view.bands());
    EXPECT_NE(view.bandsProblem().find("level-bands.json cannot be read"), std::string::npos)
        << view.bandsProblem();
    view.chosen() = {4};
    EXPECT_FALSE(view.StartTune(editor(), "casual", settings));
    EXPECT_NE(view.notice().find("no casual band"), std::string::npos) << view.notice();

    // A bands file written while the editor runs is read when the window is opened again.
    WriteBands(R"({"bands": [{"entry": 4, "casual": [0.2, 0.4]}]})");
    view.LoadBands(editor().levelFile());
    EXPECT_FALSE(view.bands());  // still the answer read before
    view.Open();
    view.LoadBands(editor().levelFile());
    ASSERT_TRUE(view.bands()) << view.bandsProblem();
    EXPECT_DOUBLE_EQ(view.bands()->For(4, "casual")->high, 0.4);

    SimulatorSettings nowhere = settings;
    nowhere.executable = root.path() / "no-such-game";
    EXPECT_FALSE(view.StartRating(editor(), {4}, nowhere));
    EXPECT_NE(view.notice().find("executable"), std::string::npos) << view.notice();
    EXPECT_FALSE(view.StartRating(editor(), {9}, settings));
    EXPECT_NE(view.notice().find("no level 9"), std::string::npos) << view.notice();
}

}  // namespace
}  // namespace cl
