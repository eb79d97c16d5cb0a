// SPDX-License-Identifier: MIT
// A settled board's frames allocate nothing: every catalogue entry is loaded headless, left to
// settle past its drop-in, and then stepped for half a minute of frames (refill scans, the board
// tick, pulses) while every operator new of this binary is counted. The benchmark
// BM_GameSteadyFrameAllocations reports the same figure; this test keeps it at 0 in ./test.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "CountingAllocator.hpp"
#include "MeasuredGame.hpp"
#include "app/GameSetup.hpp"
#include "app/HeadlessRunner.hpp"
#include "board/Levels.hpp"
#include "platform/DataDirectory.hpp"
#include "scenes/SceneList.hpp"

namespace cl {
namespace {

class SteadyFrameAllocationTest : public testing::TestWithParam<int> {};

TEST_P(SteadyFrameAllocationTest, ASettledBoardsFramesAllocateNothing) {
    MeasuredGame game(GetParam(), 1);
    ASSERT_NE(game.engine, nullptr);
    Engine* engine = game.engine.get();
    for (int i = 0; i < 660; ++i)
        engine->Step(kHeadlessFrameSeconds);  // past the overlay and the drop-in

    constexpr int kFrames = 1800;
    const long before = AllocationCount();
    for (int i = 0; i < kFrames; ++i)
        engine->Step(kHeadlessFrameSeconds);
    EXPECT_EQ(AllocationCount() - before, 0) << "heap allocations in " << kFrames << " frames";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, SteadyFrameAllocationTest,
                         testing::Range(0, kPlayedLevelCount));

}  // namespace
}  // namespace cl
