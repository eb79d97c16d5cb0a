// SPDX-License-Identifier: MIT
#include "app/Simulator.hpp"

#include <algorithm>
#include <chrono>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "app/HeadlessRunner.hpp"
#include "app/SettledPlay.hpp"
#include "board/BlockType.hpp"
#include "board/BoardWatch.hpp"
#include "board/LiveRules.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelManager.hpp"
#include "platform/MemoryStore.hpp"

namespace cl {
namespace {

// The limits of the headless runner: a play that has not ended by then is stuck.
constexpr double kStuckAttemptSeconds = 1800.0;
constexpr int kBoardLoadFrames = 10;

struct WorkItem {
    int tally;  // index into the tally's levels
    const PlaySetup* setup;
    int level;
    PersonaKind bot;
    std::uint32_t seed;
};

}  // namespace

std::uint32_t PersonaSeed(std::uint32_t gameSeed, PersonaKind bot) {
    std::uint32_t x = gameSeed * 0x9E3779B1u + (static_cast<std::uint32_t>(bot) + 1u) * 0x85EBCA77u;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    return x;
}

PlayOutcome PlayOnce(const PlaySetup& setup, int level, PersonaKind bot, std::uint32_t seed,
                     PlayPath path, const SettledObserver& observer) {
    PlayOutcome outcome;
    Engine engine(seed);
    engine.frames().SetNeverDrawn(true);
    engine.SetStore(std::make_unique<MemoryStore>());
    auto resources = std::make_unique<Resources>(setup.assetsRoot);
    resources->SetTexts(setup.texts);
    engine.SetResources(std::move(resources));
    engine.store().SetInt("Level_ID", level);
    engine.SetSceneList(setup.scenes);
    engine.LoadScene(0);

    Persona persona(bot, PersonaSeed(seed, bot));
    AutoplayBot player(
        engine, false, [&](const AttemptResult& r) { outcome.result = r; }, &persona);
    player.ReportAtLevelEnd();
    int framesWithoutBoard = 0;
    const std::string which =
        "level " + std::to_string(level) + ", seed " + std::to_string(seed) + ": ";
    bool onRules = path == PlayPath::SettledOnRules;
    int observedMoves = -1;
    while (!outcome.result) {
        if (onRules && player.ReadyToPlan()) {
            // Once: from the first settled board on, the moves but the last are played on values.
            onRules = false;
            const int levelNumber = LevelManager::instance ? LevelManager::instance->levelID : 0;
            outcome.result =
                PlaySettledMoves(engine, *LoadedBoard(engine), persona, levelNumber, observer);
            if (outcome.result) break;
        }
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
        if (engine.time().time > kStuckAttemptSeconds) {
            outcome.failure = which + "the play did not end within " +
                              std::to_string(static_cast<int>(kStuckAttemptSeconds)) +
                              " simulated seconds";
            return outcome;
        }
    }
    if (!outcome.result->stuck.empty()) {
        outcome.failure = which + "cannot be played: " + outcome.result->stuck;
        outcome.result.reset();
    }
    return outcome;
}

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
    for (int level : request.levels)
        played.push_back({level, GetCatalogueIndex(level), level, &setup});
    std::deque<PlaySetup> entrySetups;  // stable: the work items point at them
    for (int entry : request.entries) {
        const EntryPlay play = PlayEntry(catalogue, entry);
        PlaySetup& at = entrySetups.emplace_back(setup);
        auto texts = std::make_shared<Resources::TextMap>(*setup.texts);
        (*texts)["level"] = Levels::WriteLevelList(play.catalogue);
        at.texts = std::move(texts);
        played.push_back({play.levelNumber, entry, -1, &at});
    }
    for (const auto& [level, entry, reportedLevel, playSetup] : played) {
        for (PersonaKind bot : request.bots) {
            LevelTally t;
            t.level = reportedLevel;
            t.entry = entry;
            t.bot = PersonaName(bot);
            if (entry < static_cast<int>(catalogue.levels.size())) {
                const Levels::Level& l = catalogue.levels[static_cast<std::size_t>(entry)];
                t.moveLimit = l.move;
                for (const Levels::Order& order : l.orders)
                    t.goals.push_back(
                        {GoalKindName(static_cast<int>(GetBlockType(order.type))), order.count, 0});
            }
            const int index = static_cast<int>(tally.levels.size());
            tally.levels.push_back(std::move(t));
            for (int i = request.shardIndex; i < request.plays; i += request.shardCount)
                items.push_back(
                    {index, playSetup, level, bot, request.seed + static_cast<std::uint32_t>(i)});
        }
    }

    std::vector<PlayOutcome> outcomes(items.size());
    std::atomic<std::size_t> next{0};
    std::atomic<int> done{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        for (std::size_t k = next++; k < items.size() && !failed; k = next++) {
            const WorkItem& item = items[k];
            try {
                outcomes[k] = PlayOnce(*item.setup, item.level, item.bot, item.seed, request.path);
            } catch (const std::exception& e) {
                // A play that throws ends the run with its message rather than the process.
                outcomes[k].failure = "level " + std::to_string(item.level) + ", seed " +
                                      std::to_string(item.seed) + ": " + e.what();
            }
            if (!outcomes[k].result) failed = true;
            ++done;
        }
    };
    const int jobs = std::clamp(request.jobs, 1, std::max(1, static_cast<int>(items.size())));
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back(work);
    const int total = static_cast<int>(items.size());
    while (progress && done < total && !failed) {
        progress(done, total);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (std::thread& worker : workers)
        worker.join();
    if (progress) progress(done, total);

    SimulationRun run;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (outcomes[k].result) {
            tally.levels[static_cast<std::size_t>(items[k].tally)].Add(*outcomes[k].result);
        } else if (!outcomes[k].failure.empty()) {
            run.failure = outcomes[k].failure;  // the first failure in play order
            return run;
        }
    }
    if (failed) {
        run.failure = "a play failed";
        return run;
    }
    run.tally = std::move(tally);
    return run;
}

}  // namespace cl
