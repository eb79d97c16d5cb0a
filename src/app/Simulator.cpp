// SPDX-License-Identifier: MIT
#include "app/Simulator.hpp"

#include <algorithm>
#include <chrono>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "app/HeadlessRunner.hpp"
#include "app/ReplayRecorder.hpp"
#include "app/SettledPlay.hpp"
#include "board/BoardWatch.hpp"
#include "board/LiveRules.hpp"
#include "flow/GameManager.hpp"
#include "levels/BlockType.hpp"
#include "platform/MemoryStore.hpp"
#include "platform/TextFile.hpp"

namespace cl {
namespace {

// The limits of the headless runner: a play that has not ended by then is stuck.
constexpr double kStuckAttemptSeconds = 1800.0;
// Counted over consecutive frames: ten frames without a board are tolerated, the eleventh fails
// the play.
constexpr int kBoardLoadFrames = 10;

// One play to run. Its position in the item list is also the position of its outcome, and setup is
// borrowed, so the setups must stay in place until the workers have joined.
struct WorkItem {
    int tally;  // index into the tally's levels
    const PlaySetup* setup;
    int play;  // i: the play's seed is S + i
    int level;
    PersonaKind bot;
    std::uint32_t seed;
};

}  // namespace

// Unsigned arithmetic wraps, which is intended. The multipliers are odd and each xor-shift can be
// undone, so two personas never get the same seed from one game seed, nor one persona the same
// seed from two game seeds.
std::uint32_t PersonaSeed(std::uint32_t gameSeed, PersonaKind bot) {
    std::uint32_t x = gameSeed * 0x9E3779B1u + (static_cast<std::uint32_t>(bot) + 1u) * 0x85EBCA77u;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    return x;
}

namespace {

// The catalogue entry that a play of level number `level` plays, or none when it cannot be read.
std::optional<Levels::Level> EntryOf(const PlaySetup& setup, int level) {
    std::shared_ptr<const Levels::LevelList> catalogue = setup.catalogue;
    if (!catalogue) {
        const auto text =
            setup.texts ? setup.texts->find("level") : Resources::TextMap::const_iterator{};
        // The null test must come first: without texts the iterator is only value-initialised and
        // may not be compared with end().
        if (!setup.texts || text == setup.texts->end()) return std::nullopt;
        Levels::ReadResult read = Levels::ReadLevelList(text->second);
        if (!read.ok()) return std::nullopt;
        catalogue = std::make_shared<const Levels::LevelList>(std::move(read.levels));
    }
    const int entry = GetCatalogueIndex(level);
    if (entry < 0 || entry >= static_cast<int>(catalogue->levels.size())) return std::nullopt;
    // Returned as a copy, because the catalogue may be the local one just parsed, which dies with
    // this call.
    return catalogue->levels[static_cast<std::size_t>(entry)];
}

// The play on the scene, frame by frame; with `handBack`, from the position the values reached.
PlayOutcome PlayOnScene(const PlaySetup& setup, int level, PersonaKind bot, std::uint32_t seed,
                        const HandBack* handBack, const SettledObserver& observer,
                        bool recordReplay) {
    PlayOutcome outcome;
    Engine engine(seed);
    engine.frames().SetNeverDrawn(true);
    engine.SetStore(std::make_unique<MemoryStore>());
    auto resources = std::make_unique<Resources>(setup.assetsRoot);
    resources->SetTexts(setup.texts);
    engine.SetResources(std::move(resources));
    engine.store().SetInt("Level_ID", level);
    engine.SetSceneList(setup.scenes);
    // Declared after the engine so that on the early failure returns it is destroyed before the
    // engine it records.
    std::optional<ReplayRecorder> recorder;
    if (recordReplay) recorder.emplace(engine, std::filesystem::path());
    engine.LoadScene(0);

    Persona persona(bot, PersonaSeed(seed, bot));
    // The callback filling outcome.result is what ends the loop below. The bot keeps a pointer to
    // persona, so assigning to persona later changes the player's state without rebuilding the
    // bot.
    AutoplayBot player(
        engine, false, [&](const AttemptResult& r) { outcome.result = r; }, &persona);
    player.ReportAtLevelEnd();
    int framesWithoutBoard = 0;
    const std::string which =
        "level " + std::to_string(level) + ", seed " + std::to_string(seed) + ": ";
    bool positionToSet = handBack != nullptr;
    // Starts below any real move count, so the position before the first move is observed too.
    int observedMoves = -1;
    while (!outcome.result) {
        // Waits until the bot could choose a move, and comes before BeforeFrame so that the choice
        // is made on the handed-over position.
        if (positionToSet && player.ReadyToPlan()) {
            // The start is the scene's own; from here on it plays where the values stopped.
            positionToSet = false;
            SetLivePosition(*LoadedBoard(engine), handBack->state);
            // Board, game generator and persona change together. Restoring the generator discards
            // whatever the scene drew while starting; otherwise the remaining play would differ
            // from the one begun on values.
            engine.random() = handBack->game;
            persona = handBack->persona;
        }
        // The bot can stay ready for several frames, so the move count lets each position through
        // once.
        if (observer && GameManager::instance && player.ReadyToPlan() &&
            GameManager::instance->moveCount != observedMoves) {
            observedMoves = GameManager::instance->moveCount;
            observer(PlayStateOf(*LoadedBoard(engine)));
        }
        player.BeforeFrame();
        engine.Step(kHeadlessFrameSeconds);
        framesWithoutBoard = LoadedBoard(engine) ? 0 : framesWithoutBoard + 1;
        if (framesWithoutBoard > kBoardLoadFrames) {
            outcome.failure = which + "the level could not be built; see the level file";
            return outcome;
        }
        // This is the engine's simulated clock, so a slow machine does not make a play fail.
        if (engine.time().time > kStuckAttemptSeconds) {
            outcome.failure = which + "the play did not end within " +
                              std::to_string(static_cast<int>(kStuckAttemptSeconds)) +
                              " simulated seconds";
            return outcome;
        }
    }
    if (recorder) {
        // The frame that ended the level is in; the recorder lets go before the engine does.
        outcome.replay = recorder->attempt();
        recorder.reset();
    }
    // A stuck attempt arrives as a result. It is turned into a failure here, so callers need only
    // test whether result is set.
    if (!outcome.result->stuck.empty()) {
        outcome.failure = which + "cannot be played: " + outcome.result->stuck;
        outcome.result.reset();
    }
    if (outcome.result && handBack) {  // what the values made before the scene took over
        // The scene counts only from the handover on. With 12 goal pieces made on values and 5 on
        // the scene, the total is 17.
        outcome.result->goalProgress += handBack->goalProgress;
        outcome.result->goalProgressByCascades += handBack->goalProgressByCascades;
    }
    return outcome;
}

}  // namespace

// Tries values first, which can finish the play, hand over a position to continue on the scene, or
// do neither. In the last case, or when the entry cannot be read, the whole play runs on the scene
// from the same seeds.
PlayOutcome PlayOnce(const PlaySetup& setup, int level, PersonaKind bot, std::uint32_t seed,
                     PlayPath path, const SettledObserver& observer, bool recordReplay) {
    if (path == PlayPath::SettledOnRules && !recordReplay) {
        if (const std::optional<Levels::Level> entry = EntryOf(setup, level)) {
            ValuesPlay values =
                PlayOnValues(*entry, level, seed, Persona(bot, PersonaSeed(seed, bot)), observer);
            if (values.result) return PlayOutcome{std::move(values.result), {}, std::nullopt};
            if (values.handBack)
                return PlayOnScene(setup, level, bot, seed, &*values.handBack, observer, false);
        }
    }
    return PlayOnScene(setup, level, bot, seed, nullptr, observer, recordReplay);
}

// Works in four stages: list the plays, run them on threads, tally them in list order, then write
// replays. The tally is set only if every stage succeeds; otherwise failure says why.
SimulationRun Simulate(const SimulationRequest& request, const PlaySetup& setup,
                       const Levels::LevelList& catalogue, const SimulationProgress& progress) {
    SimulationTally tally;
    tally.seed = request.seed;
    tally.playsPerLevel = request.plays;
    tally.shardCount = request.shardCount;
    tally.shards = {request.shardIndex};
    std::vector<WorkItem> items;
    // What is played: a level number, the entry it plays, the setup that holds it.
    struct Played {
        int level;
        int entry;
        int reportedLevel;
        const PlaySetup* setup;
    };
    std::vector<Played> played;
    PlaySetup base = setup;  // with the catalogue read, for the plays on values
    // Filled once here so that the plays on values need not parse the level text each time.
    if (!base.catalogue) base.catalogue = std::make_shared<const Levels::LevelList>(catalogue);
    for (int level : request.levels)
        played.push_back({level, GetCatalogueIndex(level), level, &base});
    std::deque<PlaySetup> entrySetups;  // stable: the work items point at them
    for (int entry : request.entries) {
        const EntryPlay play = PlayEntry(catalogue, entry);
        PlaySetup& at = entrySetups.emplace_back(setup);
        // A private copy, since the map in setup is shared and const. Requesting entries therefore
        // requires setup.texts to be non-null.
        auto texts = std::make_shared<Resources::TextMap>(*setup.texts);
        (*texts)["level"] = Levels::WriteLevelList(play.catalogue);
        at.texts = std::move(texts);
        // Must match the text written above: the scene is given the texts while values use this
        // list, and both have to play the same level.
        at.catalogue = std::make_shared<const Levels::LevelList>(play.catalogue);
        played.push_back({play.levelNumber, entry, -1, &at});
    }
    for (const auto& [level, entry, reportedLevel, playSetup] : played) {
        for (PersonaKind bot : request.bots) {
            LevelTally t;
            t.level = reportedLevel;
            t.entry = entry;
            t.bot = PersonaName(bot);
            // An entry past the end of the catalogue keeps its tally row without move limit or
            // goals, and its plays are still queued.
            if (entry < static_cast<int>(catalogue.levels.size())) {
                const Levels::Level& l = catalogue.levels[static_cast<std::size_t>(entry)];
                t.moveLimit = l.move;
                for (const Levels::Order& order : l.orders)
                    t.goals.push_back(
                        {GoalKindName(static_cast<int>(GetBlockType(order.type))), order.count, 0});
            }
            const int index = static_cast<int>(tally.levels.size());
            tally.levels.push_back(std::move(t));
            // With 10 plays and 3 shards, shard 1 takes plays 1, 4 and 7, seeded S+1, S+4 and S+7.
            // Shards thus never overlap, and shardCount must be positive.
            for (int i = request.shardIndex; i < request.plays; i += request.shardCount)
                items.push_back({index, playSetup, i, level, bot,
                                 request.seed + static_cast<std::uint32_t>(i)});
        }
    }

    // Sized before the threads start; each worker writes only the slots whose index it drew, so no
    // lock is needed.
    std::vector<PlayOutcome> outcomes(items.size());
    std::atomic<std::size_t> next{0};
    std::atomic<int> done{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        // The atomic increment gives each index to one worker. After a failure no new play starts,
        // but those already running finish.
        for (std::size_t k = next++; k < items.size() && !failed; k = next++) {
            const WorkItem& item = items[k];
            try {
                const bool record =
                    std::find(request.replayPlays.begin(), request.replayPlays.end(), item.play) !=
                    request.replayPlays.end();
                outcomes[k] = PlayOnce(*item.setup, item.level, item.bot, item.seed, request.path,
                                       nullptr, record);
            } catch (const std::exception& e) {
                // A play that throws ends the run with its message rather than the process.
                outcomes[k].failure = "level " + std::to_string(item.level) + ", seed " +
                                      std::to_string(item.seed) + ": " + e.what();
            }
            if (!outcomes[k].result) failed = true;
            ++done;
        }
    };
    // Eight jobs for three plays become three threads. With no plays the inner max keeps the upper
    // bound at 1, as clamp requires, and the single worker exits at once.
    const int jobs = std::clamp(request.jobs, 1, std::max(1, static_cast<int>(items.size())));
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back(work);
    const int total = static_cast<int>(items.size());
    while (progress && done < total && !failed) {
        progress(done, total);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Outcomes may be read only after the joins, which also make the workers' writes visible here.
    for (std::thread& worker : workers)
        worker.join();
    if (progress) progress(done, total);

    SimulationRun run;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (outcomes[k].result) {
            // Added in list order, not finishing order, which keeps the tally independent of the
            // number of threads.
            tally.levels[static_cast<std::size_t>(items[k].tally)].Add(*outcomes[k].result);
        } else if (!outcomes[k].failure.empty()) {
            // A slot with neither result nor failure was skipped after another play failed. It can
            // lie before the failing one, so the search passes over it.
            run.failure = outcomes[k].failure;  // the first failure in play order
            return run;
        }
    }
    if (failed) {
        run.failure = "a play failed";
        return run;
    }
    // Reached only when every play has a result, so a failed run writes no replays.
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (!outcomes[k].replay) continue;
        const LevelTally& t = tally.levels[static_cast<std::size_t>(items[k].tally)];
        const std::filesystem::path file =
            request.replayDir /
            ((t.level < 0 ? "entry-" + std::to_string(t.entry)
                          : "level-" + std::to_string(t.level)) +
             "-" + t.bot + "-play-" + std::to_string(items[k].play) + ".replay.json");
        std::string why;
        // A write error ends the run without a tally, though replays already written stay on disk
        // and in run.replays.
        if (!WriteTextFileAtomically(file, outcomes[k].replay->ToJson(), &why)) {
            run.failure = "cannot write the replay " + file.string() + ": " + why;
            return run;
        }
        run.replays.push_back(file);
    }
    run.tally = std::move(tally);
    return run;
}

}  // namespace cl
