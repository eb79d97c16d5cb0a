// SPDX-License-Identifier: MIT
// A level file that cannot give the board its level: the window says what is wrong and which
// file, offers Quit, and the run ends with a non-zero status, instead of an empty board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "board/GridManager.hpp"
#include "board/Levels.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "screens/LevelLoadFailure.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

struct Case {
    const char* name;
    std::optional<std::string> file;  // none: there is no level file
    int levelNumber;
    const char* said;  // part of the message
};

TEST(LevelLoadFailure, TheWindowSaysWhatIsWrongAndWhichFileAndOffersQuit) {
    const std::string oneLevel =
        Levels::WriteLevelList(Levels::LevelList{{PlayHarness::MakeLevel("1,1\n2\n")}});
    const Levels::Level badDesign = PlayHarness::MakeLevel("1,1,x\n");
    const Case cases[] = {
        {"not JSON", "{ this is not json", 0, "is not valid"},
        {"no such entry", oneLevel, 2, "has no entry 2"},
        {"bad design text", Levels::WriteLevelList(Levels::LevelList{{badDesign}}), 0,
         "design text"},
        {"no level file", std::nullopt, 0, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayHarness::Options options;
        options.levelFileText = c.file;
        options.noLevelFile = !c.file;
        options.levelNumber = c.levelNumber;
        options.tapToPlay = false;
        PlayHarness play(options);
        play.Load();
        play.Step();
        LevelLoadFailure& failure = *play.engine().scene().FindObjectOfType<LevelLoadFailure>();
        ASSERT_TRUE(failure.screen->activeInHierarchy());
        // The message, unwrapped: the reason and the file it names.
        const std::string message = failure.message->text;
        std::string words = message;
        std::replace(words.begin(), words.end(), '\n', ' ');
        EXPECT_NE(words.find(c.said), std::string::npos) << message;
        EXPECT_NE(words.find("Assets/Resources/level.json"), std::string::npos) << message;
        // A file that does not parse: each of the reader's errors is named.
        for (const Levels::Problem& problem : Levels::ReadLevelList(c.file.value_or("")).problems) {
            if (c.file && problem.kind == Levels::Problem::Kind::Error) {
                EXPECT_NE(play.grid()->loadError.find(problem.Describe()), std::string::npos)
                    << play.grid()->loadError;
            }
        }
        EXPECT_EQ(play.engine().exitStatus(), LevelLoadFailure::kExitStatus);

        // Quit, through a real tap on the button, ends the run.
        EXPECT_FALSE(play.engine().quitRequested());
        const glm::vec2 at =
            failure.quitButton->gameObject().GetComponent<RectTransform>()->screenRect().center();
        EXPECT_EQ(PointerInput::FindPressTarget(play.engine().scene(), at),
                  &failure.quitButton->gameObject());
        play.engine().input().Press(at);
        play.engine().input().Release(at);
        play.Step();
        EXPECT_TRUE(play.engine().quitRequested());
    }
}

TEST(LevelLoadFailure, AGoodLevelShowsNoneOfIt) {
    PlayHarness play;
    play.LoadAndPlay();
    EXPECT_FALSE(play.engine().scene().FindObjectOfType<LevelLoadFailure>()->screen->activeSelf());
    EXPECT_EQ(play.engine().exitStatus(), 0);
}

TEST(LevelLoadFailure, LongLinesBreakAtSpacesAndInsidePaths) {
    EXPECT_EQ(WrapLines("short", 10), "short");
    EXPECT_EQ(WrapLines("one two three four", 9), "one two\nthree\nfour");
    EXPECT_EQ(WrapLines("a\nb c", 9), "a\nb c");
    // Characters count, not bytes: these nine-letter words take 18 bytes each.
    EXPECT_EQ(WrapLines("ДЛИННОЕСЛ ДЛИННОЕСЛ", 19), "ДЛИННОЕСЛ ДЛИННОЕСЛ");
    EXPECT_EQ(WrapLines("Übergröße Übergröße", 19), "Übergröße Übergröße");
    const std::string wrapped = WrapLines("/home/someone/games/chromalift/Assets/level.json", 20);
    for (std::size_t start = 0, end; start < wrapped.size(); start = end + 1) {
        end = std::min(wrapped.find('\n', start), wrapped.size());
        EXPECT_LE(end - start, 20u) << wrapped;
    }
}

// The game itself: a headless run on such a file fails.
TEST(LevelLoadFailure, AHeadlessRunOnABrokenLevelFileExitsNonZero) {
    TemporaryDirectory assets("chromalift-broken-assets-");
    std::filesystem::create_directories(assets.path() / "Assets" / "Resources");
    std::ofstream(assets.path() / "Assets" / "Resources" / "level.json") << "[1, 2";
    const std::string command = std::string(CHROMALIFT_EXECUTABLE) +
                                " --headless --frames 3 --assets " + assets.path().string() +
                                " --no-analytics >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), LevelLoadFailure::kExitStatus);
}

}  // namespace
}  // namespace cl
