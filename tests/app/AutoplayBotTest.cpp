// SPDX-License-Identifier: MIT
// The headless bot: it plays through the real input path and gives the same attempts for the
// same seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/AutoplayBot.hpp"
#include "app/HeadlessRunner.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "scenes/SceneList.hpp"
#include "screens/WinPanel.hpp"
#include "support/FileBytes.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

// Runs the bot in two ways: whole headless runs through RunAutoplay, judged by their printed lines
// and exit status, and a bot stepped by hand against a PlayHarness engine. Autoplay() wraps the
// first way and returns the output, one line per attempt, which the tests split into fields or
// compare whole. The last test supplies its own level.json, built with Design(), to give the bot
// boards without a possible move.
std::string Autoplay(int levels, std::uint32_t seed) {
    Options options;
    options.headless = options.autoplay = true;
    options.levels = levels;
    options.seed = seed;
    options.noAnalytics = true;
    std::ostringstream out, err;
    // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void; after
    // a failure the caller still gets whatever was printed.
    EXPECT_EQ(RunAutoplay(options, CHROMALIFT_EXECUTABLE, GameScenes(), out, err), 0) << err.str();
    return out.str();
}

TEST(AutoplayBot, PlaysTheTutorialsToTheirWinsThroughTheInputPath) {
    std::istringstream lines(Autoplay(4, 1));
    std::string line;
    for (int level = 0; level < 4; ++level) {
        ASSERT_TRUE(std::getline(lines, line));
        std::istringstream fields(line);
        int attempt = 0, number = 0, index = 0;
        std::string outcome;
        fields >> attempt >> number >> index >> outcome;
        // Attempts count from 1 and levels from 0, so attempt 4 must be level 3. A lost and
        // repeated level would shift the two apart.
        EXPECT_EQ(attempt, level + 1);
        EXPECT_EQ(number, level);
        EXPECT_EQ(index, level);
        EXPECT_EQ(outcome, "won") << line;
    }
}

TEST(AutoplayBot, SameSeedGivesTheSameAttempts) {
    const std::string first = Autoplay(4, 7);
    EXPECT_EQ(first, Autoplay(4, 7));
    // Guards the comparison above, which two empty outputs would also pass.
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 4);
}

// As a player would, the bot opens a fifth level's gift before it goes on to the next level.
TEST(AutoplayBot, OpensAFifthLevelsGiftBeforeItGoesOn) {
    PlayHarness::Options options;
    options.levelNumber = 5;
    options.tapToPlay = false;
    PlayHarness play(options);
    play.Load();
    Engine& engine = play.engine();
    AutoplayBot bot(engine, false, [](const AttemptResult&) {});
    bool seenClosed = false;
    bool opened = false;
    // The frame limit turns a bot that never opens the gift into a failed test instead of an
    // endless loop.
    for (int frame = 0; frame < 6000 && !opened; ++frame) {
        // The bot acts before the step, so the frame that follows can take up its input.
        bot.BeforeFrame();
        engine.Step(PlayHarness::kFrame);
        const WinPanel* win = engine.scene().FindObjectOfType<WinPanel>(true);
        // The panel or its gift may not be there yet, and an inactive gift does not count as shown
        // closed. A gift already open in its first visible frame leaves seenClosed false and fails
        // the test.
        if (!win || !win->giftObj || !win->giftObj->activeInHierarchy()) continue;
        if (win->giftOpened())
            opened = true;
        else
            seenClosed = true;
    }
    EXPECT_TRUE(seenClosed) << "the gift shows closed first";
    EXPECT_TRUE(opened) << "the bot opened it while the win screen showed";
}

// A design text of rows x columns cells, every cell `code`, with `pickerRow` (if any) below.
std::string Design(int rows, int columns, char code, const std::string& pickerRow = "") {
    // Design(2, 2, '1', "2, 0") gives "{{1, 1}, {1, 1}, {2, 0}}".
    std::string text = "{";
    for (int i = 0; i < rows; ++i) {
        text += i ? ", {" : "{";
        // The separator is made a std::string first, since adding a char to a plain literal would
        // move the pointer instead of joining text.
        for (int j = 0; j < columns; ++j)
            text += std::string(j ? ", " : "") + code;
        text += "}";
    }
    if (!pickerRow.empty()) text += ", {" + pickerRow + "}";
    return text + "}";
}

TEST(AutoplayBot, ABoardWhereNoMoveIsPossibleEndsItsAttemptAtOnceAsStuck) {
    struct Case {
        const char* what;
        std::string design;
        const char* reason;
        // Applies to the cases that name no limit; the last one sets 0.
        int moves = 10;
    };
    const Case cases[] = {
        {"40 x 40 without a picker cell", Design(40, 40, '1'), "no picker cell"},
        {"pickers facing only bricks", Design(4, 5, '3', "0, 2, 2, 2, 0"),
         "no picker block can be dropped"},
        {"a move limit of 0", Design(4, 5, '1', "2, 2, 2, 2, 2"), "a move limit of 0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryDirectory assets("chromalift-stuck-assets-");
        std::filesystem::create_directories(assets.path() / "Assets/Resources");
        // The catalogue has this one entry, so there is no other board for the bot to go on to.
        WriteFile(assets.path() / "Assets/Resources/level.json",
                  R"({"levels":[{"move":)" + std::to_string(c.moves) +
                      R"(,"typeCount":3,"orders":[{"type":0,"count":5}],"levelDesign":")" +
                      c.design + R"("}]})");
        Options options;
        options.headless = options.autoplay = true;
        // Asks for three attempts, so that the single line checked below shows the run ended
        // early.
        options.levels = 3;
        options.noAnalytics = true;
        options.assetsDir = assets.path().string();
        std::ostringstream out, err;
        EXPECT_EQ(RunAutoplay(options, CHROMALIFT_EXECUTABLE, GameScenes(), out, err), 1);
        // One line: the run stops, since every later attempt would be the same board.
        std::istringstream fields(out.str());
        // used starts at -1 because extraction from an empty output leaves it untouched, and 0 is
        // the value expected below.
        int attempt = 0, number = 0, index = 0, used = -1, limit = 0;
        std::string outcome;
        double seconds = 0.0;
        fields >> attempt >> number >> index >> outcome >> used >> limit >> seconds;
        EXPECT_EQ(outcome, "stuck") << out.str();
        EXPECT_EQ(used, 0);
        EXPECT_EQ(limit, c.moves);
        EXPECT_LT(seconds, 30.0) << "simulated seconds before the attempt ended";
        // Each call of str() returns a new string, so the two iterators must come from one stored
        // copy.
        const std::string lines = out.str();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
        EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("cannot be played"), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace cl
