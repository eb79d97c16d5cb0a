// SPDX-License-Identifier: MIT
// Simulator: rates levels by playing them many times in one process. Every play is a fresh game:
// its own engine with an empty in-memory store, the play scene loaded at the level, the game's
// seed S + i for play i (exactly `--headless --autoplay --levels 1 --level L --seed S+i`), and a
// persona choosing the moves. Plays run on worker threads, one engine per thread at a time, and
// are tallied in play order, so the result is the same whatever the number of threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SettledPlay.hpp"
#include "app/SimulationTally.hpp"
#include "board/Levels.hpp"
#include "board/Persona.hpp"
#include "flow/Replay.hpp"
#include "platform/Resources.hpp"
#include "platform/SceneBuilder.hpp"

namespace cl {

// How a play is run. All three personas move only on settled boards, so every simulation may
// play its settled moves on the rule engine alone (SettledPlay); the scene-driven path steps the
// scene through every frame, as the game and the headless bot do. Both give the same tally.
enum class PlayPath { SettledOnRules, SceneDriven };

struct SimulationRequest {
    std::vector<int> levels;  // player level numbers, in report order
    // Catalogue entries past 28, which no level number plays: each is played in entry 28's place
    // (as level 28) and reported after the levels, under its entry with no level number.
    std::vector<int> entries;
    std::vector<PersonaKind> bots{PersonaKind::Greedy};
    int plays = 1000;
    std::uint32_t seed = 1;
    int jobs = 1;
    // Plays i with i mod shardCount == shardIndex; the tally says which shard it holds.
    int shardIndex = 0;
    int shardCount = 1;
    PlayPath path = PlayPath::SettledOnRules;
    // Plays (by index i, seed S + i) whose replays are written to replayDir, one file per level,
    // persona and play: "level-L-BOT-play-I.replay.json" ("entry-E-..." for an entry past 28).
    std::vector<int> replayPlays;
    std::filesystem::path replayDir;
};

// What every play shares: the assets root, the texts served from memory (the level file read
// once, or an edited copy) and the scene list.
struct PlaySetup {
    std::filesystem::path assetsRoot;
    std::shared_ptr<const Resources::TextMap> texts;
    std::vector<SceneBuilder> scenes;
    // The level text read once, for the plays on values; read from texts by each play when empty.
    std::shared_ptr<const Levels::LevelList> catalogue;
};


// One play, or why it could not be played; with its replay when one was asked for.
struct PlayOutcome {
    std::optional<AttemptResult> result;
    std::string failure;
    std::optional<Replay> replay;
};

// Plays level `level` once with the game seeded `seed`. Thread-safe: each call builds its own
// engine on the calling thread.
// `observer` sees every settled position the persona chooses a move on, on either path. A play
// whose replay is asked for is played on the scene, where the replay is recorded (the two paths
// play the same game).
PlayOutcome PlayOnce(const PlaySetup& setup, int level, PersonaKind bot, std::uint32_t seed,
                     PlayPath path = PlayPath::SettledOnRules,
                     const SettledObserver& observer = nullptr, bool recordReplay = false);

// The persona's own seed for a play: derived from the game's seed, never the game's draws.
std::uint32_t PersonaSeed(std::uint32_t gameSeed, PersonaKind bot);

// Called from the coordinating thread, about ten times a second and once at the end.
using SimulationProgress = std::function<void(int done, int total)>;

struct SimulationRun {
    std::optional<SimulationTally> tally;
    std::string failure;  // the first play (in play order) that failed, when tally is empty
    std::vector<std::filesystem::path> replays;  // the replay files written
};

// Plays every level with every persona request.plays times (this shard's share). `catalogue`
// gives each level's entry, move limit and goals. Stops early once a play fails.
SimulationRun Simulate(const SimulationRequest& request, const PlaySetup& setup,
                       const Levels::LevelList& catalogue,
                       const SimulationProgress& progress = nullptr);

}  // namespace cl
