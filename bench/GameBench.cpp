// SPDX-License-Identifier: MIT
// The game's own costs, headless: the bot's move search (every picker block against every
// target, a group search each), one frame of the play scene, a scene reload, and a whole level
// attempt played by the bot at the fixed frame time.
//
// Run: build/bench/chromalift_bench --benchmark_filter=Game
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <optional>

#include "CountingAllocator.hpp"
#include "MeasuredGame.hpp"
#include "app/AutoplayBot.hpp"
#include "app/GameSetup.hpp"
#include "app/HeadlessRunner.hpp"
#include "board/BoardWatch.hpp"
#include "board/GridManager.hpp"
#include "board/MoveSearch.hpp"
#include "platform/DataDirectory.hpp"
#include "scenes/SceneList.hpp"

namespace cl {
namespace {

// A play scene of catalogue entry `level` on a fresh store, loaded and settled past its overlay.
struct LoadedGame : MeasuredGame {
    explicit LoadedGame(int level, std::uint32_t seed = 1, bool neverDrawn = false)
        : MeasuredGame(level, seed, neverDrawn) {
        for (int i = 0; i < 60; ++i)
            engine->Step(kHeadlessFrameSeconds);
    }
};

// Entry 28 is the largest board of the catalogue; entry 0 the smallest.
void BM_GameMoveSearch(benchmark::State& state) {
    LoadedGame game(static_cast<int>(state.range(0)));
    GridManager* board = LoadedBoard(*game.engine);
    if (!board) return state.SkipWithError("no board");
    for (auto _ : state)
        benchmark::DoNotOptimize(ChooseMove(*board));
}
BENCHMARK(BM_GameMoveSearch)->Arg(0)->Arg(28)->Unit(benchmark::kMicrosecond);

void BM_GamePlaySceneFrame(benchmark::State& state) {
    LoadedGame game(static_cast<int>(state.range(0)));
    for (auto _ : state)
        game.engine->Step(kHeadlessFrameSeconds);
}
BENCHMARK(BM_GamePlaySceneFrame)->Arg(0)->Arg(28)->Unit(benchmark::kMicrosecond);

// Heap allocations of a steady frame (a settled board, no input): there should be none.
// scripts/bench-compare.sh fails when allocs_per_frame is above 0; tests/allocation checks the
// same in ./test.
void BM_GameSteadyFrameAllocations(benchmark::State& state) {
    LoadedGame game(static_cast<int>(state.range(0)));
    for (int i = 0; i < 600; ++i)
        game.engine->Step(kHeadlessFrameSeconds);  // past the drop-in
    long frames = 0;
    const long before = AllocationCount();
    for (auto _ : state) {
        game.engine->Step(kHeadlessFrameSeconds);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_GameSteadyFrameAllocations)->Arg(0)->Arg(28)->Unit(benchmark::kMicrosecond);

// Frames of real play: the bot plays catalogue entry `level` through its moves, blasts, falls,
// refills and goal particles, attempt after attempt (each reload left out of the timing), in an
// engine that never draws, as `--headless --autoplay` and the simulator run it. The
// engine's frame and the bot's look at the board are timed together; allocations are counted
// for the engine's frame (the game) and for the bot apart. scripts/bench-compare.sh prints
// frames_per_s and allocs_per_frame.
void BM_GamePlayFrames(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::uint32_t seed = 7;
    LoadedGame game(level, seed, true);
    bool done = false;
    auto newBot = [&] {
        auto bot = std::make_unique<AutoplayBot>(*game.engine, false,
                                                 [&](const AttemptResult&) { done = true; });
        bot->ReportAtLevelEnd();
        return bot;
    };
    std::unique_ptr<AutoplayBot> bot = newBot();
    long frames = 0;
    long engineAllocations = 0;
    long botAllocations = 0;
    for (auto _ : state) {
        if (done) {
            state.PauseTiming();
            done = false;
            game.engine->LoadScene(0);
            game.engine->Step(kHeadlessFrameSeconds);
            bot = newBot();
            state.ResumeTiming();
        }
        const long before = AllocationCount();
        bot->BeforeFrame();
        const long between = AllocationCount();
        game.engine->Step(kHeadlessFrameSeconds);
        engineAllocations += AllocationCount() - between;
        botAllocations += between - before;
        ++frames;
    }
    const double count = static_cast<double>(std::max(1L, frames));
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] = static_cast<double>(engineAllocations) / count;
    state.counters["bot_allocs_per_frame"] = static_cast<double>(botAllocations) / count;
}
BENCHMARK(BM_GamePlayFrames)->Arg(28)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_GameSceneReload(benchmark::State& state) {
    LoadedGame game(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        game.engine->LoadScene(0);  // between frames: a whole rebuild at once
        game.engine->Step(kHeadlessFrameSeconds);
    }
}
BENCHMARK(BM_GameSceneReload)->Arg(0)->Arg(28)->Unit(benchmark::kMillisecond);

// One attempt from the scene load to the press of the end screen's button.
void BM_GameWholeLevel(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        LoadedGame game(static_cast<int>(state.range(0)), 7);
        bool done = false;
        AutoplayBot bot(*game.engine, false, [&](const AttemptResult&) { done = true; });
        state.ResumeTiming();
        for (int frame = 0; !done && frame < 200000; ++frame) {
            bot.BeforeFrame();
            game.engine->Step(kHeadlessFrameSeconds);
        }
    }
}
BENCHMARK(BM_GameWholeLevel)->Arg(4)->Arg(28)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cl
