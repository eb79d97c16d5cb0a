// SPDX-License-Identifier: MIT
// Frames of real play hardly allocate: the bot plays the largest catalogue entry through its
// blasts, falls, refills and goal particles, and once a first attempt has grown the recycled
// memory to the level's peak, a second attempt's frames (a fresh scene) are counted. What is
// left is the odd label text and the level's end, far below one allocation in a hundred frames;
// a list made per frame or per block would show as hundreds. BM_GamePlayFrames reports the rate.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "CountingAllocator.hpp"
#include "MeasuredGame.hpp"
#include "app/AutoplayBot.hpp"
#include "app/GameSetup.hpp"
#include "app/HeadlessRunner.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/FrameDemand.hpp"
#include "scenes/SceneList.hpp"

namespace cl {
namespace {

TEST(PlayFrameAllocationTest, ASecondAttemptOfTheLargestLevelAllocatesAlmostNothing) {
    MeasuredGame game(28, 7, true);  // never drawn, as headless play and the simulator run it
    ASSERT_NE(game.engine, nullptr);
    Engine* engine = game.engine.get();

    long frames = 0;
    long allocations = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool done = false;
        AutoplayBot bot(*engine, false, [&](const AttemptResult&) { done = true; });
        bot.ReportAtLevelEnd();
        for (int frame = 0; !done && frame < 100000; ++frame) {
            bot.BeforeFrame();
            const long before = AllocationCount();
            engine->Step(kHeadlessFrameSeconds);
            if (attempt == 1) {
                allocations += AllocationCount() - before;
                ++frames;
            }
        }
        ASSERT_TRUE(done) << "attempt " << attempt << " did not end";
        engine->LoadScene(0);
        engine->Step(kHeadlessFrameSeconds);
    }
    ASSERT_GT(frames, 1000);
    EXPECT_LT(allocations * 100, frames)
        << allocations << " heap allocations in " << frames << " frames of play";
}

}  // namespace
}  // namespace cl
