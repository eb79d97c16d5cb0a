// SPDX-License-Identifier: MIT
// The level simulator's costs: one move choice of each persona on the largest board (the planner
// looks ahead through sampled futures, so its choice is the dear one), and one whole simulated
// play (a fresh engine, the level played to its end) as the simulator runs it.
//
// Run: build/release/chromalift_bench --benchmark_filter=Simulator
// The wall-clock goals of whole runs are measured by scripts/simulate-bench.sh.
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>

#include "app/GameSetup.hpp"
#include "app/HeadlessRunner.hpp"
#include "app/Simulator.hpp"
#include "board/BoardWatch.hpp"
#include "board/GridManager.hpp"
#include "board/Persona.hpp"
#include "platform/DataDirectory.hpp"
#include "scenes/GamePictures.hpp"
#include "scenes/SceneList.hpp"

namespace cl {
namespace {

constexpr int kLargestEntry = 28;

void BM_SimulatorPersonaChoice(benchmark::State& state) {
    TemporaryDirectory dir("chromalift-bench-");
    GameConfig config;
    config.dataDir = dir.path();
    config.assetsRoot = CHROMALIFT_SOURCE_DIR;
    config.analytics = false;
    config.startLevel = kLargestEntry;
    std::unique_ptr<Engine> engine = CreateGameEngine(config, GameScenes(), std::cerr);
    engine->LoadScene(0);
    for (int i = 0; i < 60; ++i)
        engine->Step(kHeadlessFrameSeconds);
    GridManager* board = LoadedBoard(*engine);
    if (!board) return state.SkipWithError("no board");
    Persona persona(static_cast<PersonaKind>(state.range(0)), 1);
    state.SetLabel(PersonaName(persona.kind()));
    for (auto _ : state)
        benchmark::DoNotOptimize(persona.Choose(*board));
}
BENCHMARK(BM_SimulatorPersonaChoice)
    ->Arg(static_cast<int>(PersonaKind::Greedy))
    ->Arg(static_cast<int>(PersonaKind::Casual))
    ->Arg(static_cast<int>(PersonaKind::Planner))
    ->Unit(benchmark::kMicrosecond);

void BM_SimulatorPlay(benchmark::State& state) {
    RegisterGamePictures();
    PlaySetup setup;
    setup.assetsRoot = CHROMALIFT_SOURCE_DIR;
    setup.scenes = GameScenes();
    const auto bot = static_cast<PersonaKind>(state.range(0));
    state.SetLabel(PersonaName(bot));
    std::uint32_t seed = 1;
    for (auto _ : state) {
        const PlayOutcome outcome = PlayOnce(setup, kLargestEntry, bot, seed++);
        if (!outcome.result) return state.SkipWithError(outcome.failure.c_str());
    }
}
BENCHMARK(BM_SimulatorPlay)
    ->Arg(static_cast<int>(PersonaKind::Greedy))
    ->Arg(static_cast<int>(PersonaKind::Planner))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cl
