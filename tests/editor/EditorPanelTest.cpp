// SPDX-License-Identifier: MIT
// The editor's Simulate and Play on the real game executable, from the catalogue in memory.
#include <gtest/gtest.h>
#include <imgui.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "editor/EditorPacing.hpp"
#include "editor/EditorPanel.hpp"
#include "editor/EditorTest.hpp"

namespace cl {
namespace {

constexpr const char* kSound = "{{1, 1, 1}, {1, 1, 1}, {1, 2, 1}}";

using EditorPanelTest = EditorTest;

SimulatorSettings GameExecutable() {
    SimulatorSettings settings;
    settings.executable = CHROMALIFT_EXECUTABLE;
    return settings;
}

TEST_F(EditorPanelTest, SimulateAndPlayRefuseALevelThatCannotBePlayedAtOnce) {
    WriteCatalogue({kSound});
    Open();
    EditorPanel panel(GameExecutable());
    // Every tile a picker: nothing on the board to drop onto.
    editor().targetType = TileType::PICKER;
    for (Tile* tile : editor().tiles())
        editor().Paint(*tile);
    EXPECT_FALSE(panel.StartSimulation());
    EXPECT_FALSE(panel.simulation().started());
    EXPECT_FALSE(panel.StartPlay());
    EXPECT_EQ(panel.play().running(), 0);
}

TEST_F(EditorPanelTest, PlayRunsTheGameOnTheEditedLevelFromMemoryWithAFreshStore) {
    WriteCatalogue({kSound, kSound, kSound});
    Open();
    ASSERT_TRUE(levelList().Choose(2));
    // Edits that are only in memory: the game must see them, the file must not change.
    editor().EditedLevel()->move = 7;
    editor().targetType = TileType::BOX;
    editor().Paint(*editor().tiles()[0]);
    const std::string before = FileText();

    EditorPanel panel(GameExecutable());
    // Headless, the bot plays one attempt and prints its line instead of a window opening.
    panel.SetPlayArguments({"--headless", "--autoplay", "--levels", "1"});
    ASSERT_TRUE(panel.StartPlay());
    ASSERT_TRUE(panel.play().WaitAll(120.0));
    EXPECT_EQ(panel.play().problem(), "");
    // Level number 2 plays catalogue entry 2, with the move limit set in the editor.
    const std::string output = "\n" + panel.play().lastOutput();
    const std::size_t at = output.find("\n1\t2\t2\t");
    ASSERT_NE(at, std::string::npos) << output;
    const std::string line = output.substr(at + 1, output.find('\n', at + 1) - at - 1);
    // attempt, level number, entry, won or lost, moves used, move limit, seconds
    std::vector<std::string> fields;
    for (std::size_t from = 0, tab = 0; tab != std::string::npos; from = tab + 1) {
        tab = line.find('\t', from);
        fields.push_back(line.substr(from, tab == std::string::npos ? tab : tab - from));
    }
    ASSERT_GE(fields.size(), 7u) << line;
    EXPECT_EQ(fields[5], "7") << line;
    EXPECT_EQ(FileText(), before);
}

// Play's seed reaches the game's command line: a stand-in game that prints its arguments.
TEST_F(EditorPanelTest, PlaysSeedGoesToTheGameAsItsSeedAndZeroLeavesTheGameItsOwn) {
    WriteCatalogue({kSound});
    Open();
    const fs::path game = root.path() / "prints-its-arguments";
    ASSERT_TRUE(WriteTextFileAtomically(game, "#!/bin/sh\necho \"$@\"\n"));
    fs::permissions(game, fs::perms::owner_all);
    SimulatorSettings settings;
    settings.executable = game;
    EditorPanel panel(settings);
    const struct {
        std::uint32_t seed;
        const char* expected;  // in the arguments; nullptr: no --seed at all
    } cases[] = {{4242, " --seed 4242 "}, {1, " --seed 1 "}, {0, nullptr}};
    for (const auto& c : cases) {
        panel.SetSeeds(7, c.seed);
        ASSERT_TRUE(panel.StartPlay()) << c.seed;
        ASSERT_TRUE(panel.play().WaitAll(30.0));
        const std::string arguments = " " + panel.play().lastOutput();
        ASSERT_NE(arguments.find(" --level 0 "), std::string::npos) << arguments;
        if (c.expected)
            EXPECT_NE(arguments.find(c.expected), std::string::npos) << arguments;
        else
            EXPECT_EQ(arguments.find("--seed"), std::string::npos) << arguments;
    }
}

// Dear ImGui without a window: frames built and laid out, never drawn. Enough to drive the panel
// as the window does, keys included.
class ImGuiFrames {
  public:
    ImGuiFrames() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1280.0f, 800.0f);
        io.DeltaTime = 1.0f / 60.0f;
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        io.KeyMap[ImGuiKey_A] = 'a';
        io.KeyMap[ImGuiKey_Z] = 'z';
        io.KeyMap[ImGuiKey_Y] = 'y';
    }
    ~ImGuiFrames() { ImGui::DestroyContext(); }
    ImGuiFrames(const ImGuiFrames&) = delete;
    ImGuiFrames& operator=(const ImGuiFrames&) = delete;

    void Frame(EditorPanel& panel) {
        ImGui::NewFrame();
        panel.Draw({{8.0f, 8.0f}, {400.0f, 784.0f}}, {{872.0f, 8.0f}, {400.0f, 784.0f}});
        ImGui::Render();
    }
    // One frame with the keys held down (ctrl, shift, then the key), and one with them up.
    void Chord(EditorPanel& panel, bool shift, char key) {
        ImGuiIO& io = ImGui::GetIO();
        io.KeyCtrl = true;
        io.KeyShift = shift;
        io.KeysDown[static_cast<unsigned char>(key)] = true;
        Frame(panel);
        io.KeyCtrl = io.KeyShift = false;
        io.KeysDown[static_cast<unsigned char>(key)] = false;
        Frame(panel);
    }
};

TEST(EditorPacingTest, TheEditorSettlesAfterInputWaitsBrieflyWhileBusyOrTypingElseSleeps) {
    EditorPacing pacing;
    pacing.FrameDrawn(true, false, false);
    for (int i = 0; i < EditorPacing::kSettleFrames; ++i) {
        EXPECT_EQ(pacing.WaitBeforeNextFrame(false), 0.0) << "settle frame " << i;
        pacing.FrameDrawn(false, false, false);
    }
    EXPECT_EQ(pacing.WaitBeforeNextFrame(false), EditorPacing::kUntilInput);
    EXPECT_EQ(pacing.WaitBeforeNextFrame(true), EditorPacing::kCaretBlinkSeconds);
    // A run started by the frame (a tune's check run) keeps it drawing.
    pacing.FrameDrawn(false, false, true);
    EXPECT_EQ(pacing.WaitBeforeNextFrame(true), EditorPacing::kBusyFrameSeconds);
}

// The run's end arrives from its thread, not as input: a run that ends after the frame that drew
// it under way must still be drawn ended before the editor sleeps until the next input.
TEST_F(EditorPanelTest, ARunThatEndsAfterTheFrameThatShowedItRunningIsDrawnOnceMore) {
    WriteCatalogue({kSound});
    Open();
    EditorPanel panel(GameExecutable());
    panel.Choose(0, 12, 60);
    ImGuiFrames imgui;
    EditorPacing pacing;
    ASSERT_TRUE(panel.StartSimulation());
    for (int i = 0; i < EditorPacing::kSettleFrames; ++i) {
        const bool before = panel.busy();
        imgui.Frame(panel);
        pacing.FrameDrawn(i == 0, before, panel.busy());
    }
    const bool before = panel.busy();
    ASSERT_TRUE(before);
    imgui.Frame(panel);
    // The run ends between the frame and the loop's look at it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (panel.simulation().running() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(panel.simulation().running());
    pacing.FrameDrawn(false, before, panel.busy());
    EXPECT_NE(pacing.WaitBeforeNextFrame(false), EditorPacing::kUntilInput);

    // That last frame shows the result; then the editor sleeps.
    const bool last = panel.busy();
    imgui.Frame(panel);
    pacing.FrameDrawn(false, last, panel.busy());
    EXPECT_TRUE(panel.simulation().result()) << panel.simulation().failure();
    EXPECT_EQ(pacing.WaitBeforeNextFrame(false), EditorPacing::kUntilInput);
}

// Delete only asks; while the question is open the panel says so, so the window comes to the
// front over a game's window.
TEST_F(EditorPanelTest, DeleteAsksFirstAndSaysAQuestionWaitsUntilItIsAnswered) {
    // One level more than the game plays, so one past the tutorial's may go.
    WriteCatalogue(std::vector<std::string>(kPlayedLevelCount + 1, kSound));
    Open();
    ASSERT_TRUE(levelList().Choose(5));
    ASSERT_TRUE(editor().CanDeleteLevel(nullptr));
    EditorPanel panel(GameExecutable());
    ImGuiFrames imgui;
    imgui.Frame(panel);
    EXPECT_FALSE(panel.asks());
    panel.AskToDelete();
    for (int i = 0; i < 3; ++i) {
        imgui.Frame(panel);
        EXPECT_TRUE(panel.asks()) << "frame " << i;
    }
    EXPECT_EQ(catalogue().levels.size(), static_cast<std::size_t>(kPlayedLevelCount + 1));
}

TEST_F(EditorPanelTest, TheKeysUndoAndRedoAndThePanelDrawsEveryPart) {
    WriteCatalogue({kSound});
    Open();
    EditorPanel panel(GameExecutable());
    ImGuiFrames imgui;
    imgui.Frame(panel);
    const std::vector<int> before = Types();
    editor().targetType = TileType::BOX;
    editor().Paint(*editor().tiles()[0]);
    Frames(1);
    const std::vector<int> painted = Types();
    ASSERT_NE(painted, before);

    imgui.Chord(panel, false, 'z');
    EXPECT_EQ(Types(), before);
    imgui.Chord(panel, true, 'z');
    EXPECT_EQ(Types(), painted);
    imgui.Chord(panel, false, 'z');
    imgui.Chord(panel, false, 'y');
    EXPECT_EQ(Types(), painted);
    // A plain Z is no shortcut.
    ImGui::GetIO().KeysDown['z'] = true;
    imgui.Frame(panel);
    EXPECT_EQ(Types(), painted);
    ImGui::GetIO().KeysDown['z'] = false;

    // Ctrl+S saves the edit.
    ASSERT_TRUE(editor().unsaved());
    imgui.Chord(panel, false, 's');
    EXPECT_FALSE(editor().unsaved()) << editor().notice().text;

    // Ctrl+C copies the tiles (the whole grid without a selection) to the clipboard; Ctrl+V
    // pastes them back, as the editor has no other clipboard here.
    copied.clear();
    imgui.Chord(panel, false, 'c');
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied.back(), editor().GridOfTiles().DesignText());
    imgui.Chord(panel, false, 'v');
    EXPECT_NE(editor().notice().text.find("Pasted 3 x 3 tiles"), std::string::npos)
        << editor().notice().text;

    // The catalogue window is laid out with its rows and buttons, and says there are no bands
    // beside this level file.
    panel.catalogue().open = true;
    imgui.Frame(panel);
    EXPECT_FALSE(panel.catalogue().bands());

    // With a level that cannot be played, the findings and the refusals are laid out too.
    editor().EditedLevel()->typeCount = 0;
    panel.StartSimulation();
    imgui.Frame(panel);
    EXPECT_FALSE(panel.simulation().started());
}

TEST_F(EditorPanelTest, TheShownRunListsItsFirstPlaysByOutcomeAndEachCanBeWatched) {
    WriteCatalogue({kSound, kSound, kSound, kSound, "{{1, 1, 1, 1}, {1, 1, 1, 1}, {0, 2, 2, 0}}"});
    Open();
    ASSERT_TRUE(levelList().Choose(4));
    editor().EditedLevel()->move = 3;  // a few won, a few lost
    Frames(1);
    EditorPanel panel(GameExecutable());
    panel.Choose(0, 12, 60);
    ASSERT_TRUE(panel.StartSimulation());
    ASSERT_TRUE(panel.WaitForRuns(120.0));
    const std::optional<SimulatedLevel> run = panel.simulation().result();
    ASSERT_TRUE(run) << panel.simulation().failure();
    const std::vector<EditorPanel::WatchablePlay>& plays = panel.watchablePlays();
    ASSERT_EQ(plays.size(), 12u);
    int won = 0;
    for (std::size_t i = 0; i < plays.size(); ++i) {
        EXPECT_EQ(plays[i].play, static_cast<int>(i));
        EXPECT_GT(plays[i].seconds, 0.0);
        won += plays[i].won;
    }
    // The plays kept are all the run's here, so their outcomes add up to its wins.
    EXPECT_EQ(won, run->wins);
    ImGuiFrames imgui;
    imgui.Frame(panel);

    // Headless, the replay is played to its end and checked instead of a window opening.
    panel.SetPlayArguments({"--headless"});
    ASSERT_TRUE(panel.WatchPlay(plays.back().play));
    ASSERT_TRUE(panel.play().WaitAll(120.0));
    EXPECT_EQ(panel.play().problem(), "");
    EXPECT_NE(panel.play().lastOutput().find("the same board and analytics events as recorded"),
              std::string::npos)
        << panel.play().lastOutput();
    EXPECT_FALSE(panel.WatchPlay(40));
}

// The run shown says when it no longer describes its level, however the level changed or went.
TEST_F(EditorPanelTest, TheRunShownSaysWhenItsLevelChangedOrWentEvenByUndo) {
    WriteCatalogue(std::vector<std::string>(30, kSound));
    Open();
    ASSERT_TRUE(levelList().Choose(29));
    Frames(1);
    EditorPanel panel(GameExecutable());
    panel.Choose(0, 10, 60);
    EXPECT_EQ(panel.ShownRunWarning(), "");  // nothing shown yet
    ASSERT_TRUE(panel.StartSimulation());
    ASSERT_TRUE(panel.WaitForRuns(120.0));
    ASSERT_TRUE(panel.simulation().result()) << panel.simulation().failure();
    EXPECT_EQ(panel.ShownRunWarning(), "");

    editor().EditedLevel()->typeCount = 3;
    Frames(1);
    EXPECT_EQ(panel.ShownRunWarning(), "Level 29 has changed since this run.");
    ASSERT_TRUE(editor().Undo());
    EXPECT_EQ(panel.ShownRunWarning(), "");

    std::string why;
    ASSERT_TRUE(editor().CanDeleteLevel(&why)) << why;
    editor().DeleteLevel();
    Frames(1);
    EXPECT_EQ(panel.ShownRunWarning(), "Level 29 is no longer in the catalogue.");
    ASSERT_TRUE(editor().Undo());
    EXPECT_EQ(panel.ShownRunWarning(), "");
}

// The designer's loop: tune for a target, the limit set and simulated for real, undo takes it back.
// On this level the curve read off the long run says 6 moves win 30 of 50 plays, but two of those
// wins came from a cascade after the sixth move's particles had landed: played at 6 moves, the
// level wins 28, short of 60 %. The tune goes on to 7.
TEST_F(EditorPanelTest, TuneSetsTheSmallestLimitReachingTheTargetWhenPlayed) {
    // Entry 4, the first past the tutorial's.
    WriteCatalogue({kSound, kSound, kSound, kSound,
                    "{{1, 1, 1, 1, 1, 1}, {1, 3, 1, 1, 3, 1}, {1, 1, 1, 1, 1, 1}, "
                    "{1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, "
                    "{0, 0, 0, 0, 0, 0}, {0, 2, 0, 0, 2, 0}}"});
    Open();
    ASSERT_TRUE(levelList().Choose(4));
    Levels::Level& level = *editor().EditedLevel();
    level.move = 20;
    level.orders = {{11, 25}, {20, 2}};
    Frames(1);
    SimulatorSettings settings = GameExecutable();
    settings.jobs = 2;
    EditorPanel panel(settings);
    panel.Choose(0, 50, 60);
    ASSERT_TRUE(panel.StartTune());
    ASSERT_TRUE(panel.WaitForRuns(300.0));
    ASSERT_TRUE(panel.tunedMoves());
    EXPECT_EQ(*panel.tunedMoves(), 7);
    EXPECT_EQ(editor().EditedLevel()->move, 7);
    const std::optional<SimulatedLevel> check = panel.simulation().result();
    ASSERT_TRUE(check) << panel.simulation().failure();
    EXPECT_EQ(check->moveLimit, 7);
    EXPECT_EQ(check->bot, "casual");
    EXPECT_EQ(check->plays, 50);
    EXPECT_GE(check->winRate(), 0.6);
    // The curve, the histogram and the goals are laid out from these results.
    ImGuiFrames imgui;
    imgui.Frame(panel);
    imgui.Frame(panel);

    EXPECT_EQ(panel.ShownRunWarning(), "");  // the check run is of the limit set

    Frames(1);
    ASSERT_TRUE(editor().Undo());
    EXPECT_EQ(editor().EditedLevel()->move, 20);
    EXPECT_EQ(panel.ShownRunWarning(), "Level 4 has changed since this run.");
}

// Side by side on the same seeds: a level against an identical copy differs by nothing at all;
// the edited limit against the saved one by a clear margin, with an interval that says so.
TEST_F(EditorPanelTest, CompareRunsBothLevelsOnTheSameSeedsAndGivesTheDifferenceWithItsInterval) {
    const std::string board =
        "{{1, 1, 1, 1, 1, 1}, {1, 3, 1, 1, 3, 1}, {1, 1, 1, 1, 1, 1}, "
        "{1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, "
        "{0, 0, 0, 0, 0, 0}, {0, 2, 0, 0, 2, 0}}";
    WriteCatalogue({kSound, kSound, kSound, kSound, board, board});
    Open();
    for (const int entry : {4, 5}) {
        catalogue().levels[static_cast<std::size_t>(entry)].move = 8;
        catalogue().levels[static_cast<std::size_t>(entry)].orders = {{11, 25}, {20, 2}};
    }
    editor().WriteArray(false);  // saved as they are
    ASSERT_TRUE(levelList().Choose(4));
    Frames(1);
    SimulatorSettings settings = GameExecutable();
    settings.jobs = 2;
    EditorPanel panel(settings);
    panel.Choose(0, 60, 60);
    panel.SetSeeds(5, 0);

    ASSERT_TRUE(panel.StartCompare(5));
    ASSERT_TRUE(panel.WaitForRuns(300.0));
    std::optional<SimulatedLevel> a = panel.comparison().edited().result();
    std::optional<SimulatedLevel> b = panel.comparison().other().result();
    ASSERT_TRUE(a && b) << panel.comparison().edited().failure();
    EXPECT_EQ(a->wins, b->wins);  // the same level on the same seeds
    EXPECT_EQ(a->movesHistogram, b->movesHistogram);
    EXPECT_EQ(panel.comparison().otherName(), "level 5");

    // Far fewer moves than saved: the edited level wins clearly less.
    editor().EditedLevel()->move = 3;
    Frames(1);
    ASSERT_TRUE(panel.StartCompare(-1));
    ASSERT_TRUE(panel.WaitForRuns(300.0));
    a = panel.comparison().edited().result();
    b = panel.comparison().other().result();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->moveLimit, 3);
    EXPECT_EQ(b->moveLimit, 8);
    EXPECT_EQ(panel.comparison().otherName(), "level 4 as saved");
    const RateDifference d = DifferenceOfRates(a->wins, a->plays, b->wins, b->plays);
    EXPECT_LT(d.difference, 0.0);
    EXPECT_LT(d.high, 0.0);  // the interval leaves no doubt
    ImGuiFrames imgui;
    imgui.Frame(panel);  // the comparison's lines are laid out

    // A new level is not in the level file yet: nothing to compare it with there.
    editor().NewLevel();
    EXPECT_FALSE(panel.StartCompare(-1));
}

TEST(RateDifferenceTest, TheIntervalHoldsTheDifferenceAndStaysSoundAtTheEnds) {
    struct Case {
        int winsA, playsA, winsB, playsB;
    };
    for (const Case& c : {Case{60, 100, 50, 100}, Case{100, 100, 0, 100}, Case{0, 10, 0, 10},
                          Case{999, 1000, 990, 1000}}) {
        const RateDifference d = DifferenceOfRates(c.winsA, c.playsA, c.winsB, c.playsB);
        EXPECT_LE(d.low, d.difference);
        EXPECT_GE(d.high, d.difference);
        EXPECT_GE(d.low, -1.0);
        EXPECT_LE(d.high, 1.0);
    }
    // 60 of 100 against 50 of 100: a difference of 10 points that chance could make.
    const RateDifference d = DifferenceOfRates(60, 100, 50, 100);
    EXPECT_NEAR(d.difference, 0.10, 1e-9);
    EXPECT_LT(d.low, 0.0);
    EXPECT_NEAR(d.low, -0.036, 0.005);  // the hybrid score interval of these counts
    EXPECT_NEAR(d.high, 0.231, 0.005);
}

}  // namespace
}  // namespace cl
