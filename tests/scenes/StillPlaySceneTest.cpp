// SPDX-License-Identifier: MIT
// The real play scene, drawn on change: once the player stops, the board and the start overlay
// come to a still screen that asks for no frame, a move brings the frames back until its cascade
// is over, and the level's clock keeps counting through the sleep.
#include <gtest/gtest.h>

#include "flow/GameManager.hpp"
#include "platform/Engine.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

// Steps frames of 1/60 s until one leaves nothing due; returns the game seconds it took, or a
// negative number after maxSeconds.
double SecondsUntilStill(PlayHarness& play, double maxSeconds = 40.0) {
    Engine& engine = play.engine();
    const double from = engine.time().time;
    while (engine.time().time - from < maxSeconds) {
        play.Step();
        if (!engine.frames().schedule().stepNow) return engine.time().time - from;
    }
    return -1.0;
}

// Played as level number 4: no tutorial, the level badge pulsing.
PlayHarness::Options SmallBoard(bool tapToPlay) {
    PlayHarness::Options options = PlayHarness::PictureLevel({"RYGB", "GBRY", "RYGB", "gyrb"}, 4);
    options.tapToPlay = tapToPlay;
    return options;
}

TEST(StillPlayScene, ASettledBoardAsksForNothingUntilTheNextInput) {
    PlayHarness play(SmallBoard(true));
    play.engine().frames().SetDrawOnChange(true);
    play.LoadPicture({"RYGB", "GBRY", "RYGB", "gyrb"});
    const double still = SecondsUntilStill(play);
    ASSERT_GT(still, 0.0) << "the board never came to rest";
    // The level badge pulses until the idle spell rests it, within a cycle or two.
    EXPECT_GE(still, FrameDemand::kRestLoopsAfterSeconds - 1.0);
    EXPECT_LE(still, FrameDemand::kRestLoopsAfterSeconds + 4.0);
    EXPECT_FALSE(play.engine().frames().drewLastFrame());
    EXPECT_EQ(play.engine().frames().schedule().wakeIn, FrameSchedule::kNever)
        << "nothing on a settled board is waiting for its time";

    // A minute asleep: the level's clock counts it all, and nothing else happened meanwhile.
    GameManager* game = GameManager::instance.Get();
    ASSERT_NE(game, nullptr);
    const std::uint64_t board = play.BoardHash();
    const float before = game->timer;
    play.engine().Step(60.0f);
    EXPECT_NEAR(game->timer - before, 60.0f, 1e-3f);
    EXPECT_EQ(play.BoardHash(), board);
    EXPECT_FALSE(play.engine().frames().schedule().stepNow);

    // A move brings frames back until its cascade is over, then the screen is still again.
    const auto drawnBefore = play.engine().frames().framesDrawn();
    play.Drag(3, 0, 2, 0);  // a swap that blasts nothing
    EXPECT_GT(play.engine().frames().framesDrawn(), drawnBefore);
    const double after = SecondsUntilStill(play);
    ASSERT_GT(after, 0.0);
    EXPECT_TRUE(play.settled()) << "the loop only rests once the board does";
}

TEST(StillPlayScene, TheStartOverlayPulsesUntilTheIdleSpellThenRests) {
    PlayHarness play(SmallBoard(false));
    play.engine().frames().SetDrawOnChange(true);
    play.Load();
    const double still = SecondsUntilStill(play);
    ASSERT_GT(still, 0.0) << "the start overlay never came to rest";
    EXPECT_GE(still, FrameDemand::kRestLoopsAfterSeconds - 1.0);
    const auto drawn = play.engine().frames().framesDrawn();
    play.TapToPlay();
    EXPECT_GT(play.engine().frames().framesDrawn(), drawn) << "the tap shows at once";
}

}  // namespace
}  // namespace cl
