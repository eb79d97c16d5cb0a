// SPDX-License-Identifier: MIT
// Replays: an attempt recorded in a window (the bot playing through the window's own frames, at
// real frame times) plays back headless to the same board and analytics events; a playback walks
// the recorded game frame by frame, uneven and capped frame times included; and the file reads
// back as written and refuses what is not a replay.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AutoplayBot.hpp"
#include "flow/Replay.hpp"
#include "app/ReplayPlayback.hpp"
#include "app/ReplayRecorder.hpp"
#include "board/BoardWatch.hpp"
#include "board/GridManager.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/MemoryStore.hpp"
#include "platform/Resources.hpp"
#include "scenes/SceneList.hpp"
#include "support/FileBytes.hpp"

namespace cl {
namespace {

const std::filesystem::path kAssets = CHROMALIFT_SOURCE_DIR;

bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(Replay, AnAttemptRecordedInAWindowPlaysBackHeadlessToTheSameEnd) {
    TemporaryDirectory dir("chromalift-replay-window-");
    const std::filesystem::path data = dir.path() / "data";
    const std::string errLog = (dir.path() / "stderr.txt").string();
    // Two attempts, so the one kept starts where the first left the clock and the random streams.
    const std::string command =
        "timeout 200 env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
        "ASAN_OPTIONS=detect_leaks=0 " +
        std::string(CHROMALIFT_EXECUTABLE) +
        " --watch-autoplay --levels 2 --level 0 --save --seed 7 --data-dir " + data.string() +
        " >/dev/null 2>" + errLog;
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << ReadFile(errLog);

    std::string why;
    const std::optional<Replay> replay =
        Replay::Load((data / Replay::kLastAttemptFile).string(), &why);
    ASSERT_TRUE(replay) << why;
    EXPECT_EQ(replay->levelNumber, 1);
    EXPECT_GT(replay->draws, 0u);
    EXPECT_GT(replay->time, 0.0);
    EXPECT_FALSE(replay->inputs.empty());
    EXPECT_TRUE(Has(replay->endAnalytics, "custom LevelSuccess:Level_1"));

    ReplayPlayback playback(*replay, kAssets, GameScenes());
    playback.PlayToEnd();
    EXPECT_EQ(playback.Difference(), "");
    EXPECT_EQ(playback.played().endBoard, replay->endBoard);
    EXPECT_EQ(playback.played().endAnalytics, replay->endAnalytics);
    EXPECT_NE(replay->endBoard.find('\n'), std::string::npos);

    // The command line's headless playback says the same.
    const std::string check = std::string(CHROMALIFT_EXECUTABLE) + " --headless --replay " +
                              (data / Replay::kLastAttemptFile).string() + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(check.c_str()), 0);
}

TEST(Replay, APlaybackWalksTheRecordedGameFrameByFrame) {
    // The managers' instance slots belong to the thread's one engine: the game is recorded and
    // let go before the playback starts.
    std::vector<std::string> boards;
    std::optional<Replay> recorded;
    {
        Engine engine(11);
        engine.SetStore(std::make_unique<MemoryStore>());
        engine.SetResources(std::make_unique<Resources>(kAssets));
        engine.store().SetInt("Level_ID", 5);
        engine.SetSceneList(GameScenes());
        ReplayRecorder recorder(engine, {});
        engine.LoadScene(kPlaySceneIndex);

        bool ended = false;
        AutoplayBot bot(engine, false, [&](const AttemptResult&) { ended = true; });
        bot.ReportAtLevelEnd();
        // Uneven frame times, some of them past the cap, as a window's are.
        const float times[] = {1.0f / 60, 1.0f / 30, 0.05f, 1.0f / 144, 0.5f};
        for (int frame = 0; !ended && frame < 20000; ++frame) {
            bot.BeforeFrame();
            engine.Step(times[frame % 5]);
            GridManager* board = LoadedBoard(engine);
            boards.push_back(board ? BoardText(*board) : "");
        }
        ASSERT_TRUE(ended);
        recorded = recorder.attempt();
    }
    ASSERT_TRUE(recorded);
    const Replay& replay = *recorded;
    ASSERT_EQ(replay.frames.size(), boards.size());
    EXPECT_FLOAT_EQ(*std::max_element(replay.frames.begin(), replay.frames.end()), 1.0f / 3);

    ReplayPlayback playback(replay, kAssets, GameScenes());
    for (std::size_t k = 0; k < boards.size(); ++k) {
        ASSERT_TRUE(playback.StepFrame());
        GridManager* board = LoadedBoard(playback.engine());
        ASSERT_EQ(board ? BoardText(*board) : "", boards[k]) << "frame " << k;
    }
    EXPECT_TRUE(playback.done());
    EXPECT_EQ(playback.Difference(), "");
}

TEST(Replay, TheFileReadsBackAsWrittenAndRefusesWhatIsNotOne) {
    Replay replay;
    replay.seed = 3;
    replay.draws = 120;
    replay.time = 12.345678901234;
    replay.levelNumber = 30;
    replay.entry = 15;
    replay.level = {7, 4, {{11, 10}}, "{{1, 1}, {0, 2}}"};
    Store::Entry currency;
    currency.key = "Currency";
    currency.type = Store::Entry::Type::Text;
    currency.text = "40";
    Store::Entry volume;
    volume.key = "Upgrade_Count_Currency";
    volume.type = Store::Entry::Type::Float;
    volume.floatValue = 0.1f;
    replay.store = {currency, volume};
    replay.frames = {1.0f / 60, 1.0f / 60, 1.0f / 60, 0.1f, 1.0f / 3};
    replay.inputs = {{1, {InputEvent::Kind::Press, {100.25f, 200.5f}, Key::Unknown}},
                     {3, {InputEvent::Kind::Key, {}, Key::Enter}}};
    replay.resizes = {{2, 720, 1280}};
    replay.endBoard = "RY\n#b\n##\n";
    replay.endAnalytics = {"custom LevelStart:Level_30"};
    const std::string text = replay.ToJson();
    std::string why;
    const std::optional<Replay> read = Replay::FromJson(text, &why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->ToJson(), text);
    EXPECT_EQ(read->frames, replay.frames);
    EXPECT_EQ(read->store[1].floatValue, 0.1f);
    EXPECT_EQ(read->inputs[0].event.position, replay.inputs[0].event.position);
    EXPECT_EQ(read->inputs[1].event.key, Key::Enter);
    EXPECT_NE(text.find("[[0.016666668,3],"), std::string::npos) << text;

    for (const std::string& bad :
         {std::string(""), std::string("[]"), std::string(R"({"format":"other","version":1})"),
          text.substr(0, text.size() / 2),
          // An input past the last frame.
          std::string(text).replace(text.find("[[1,\"press\""), 4, "[[9,")}) {
        EXPECT_FALSE(Replay::FromJson(bad, &why)) << bad;
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
}  // namespace cl
