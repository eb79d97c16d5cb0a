// SPDX-License-Identifier: MIT
#include "app/HeadlessRunner.hpp"

#include <chrono>
#include <cstdio>

#include "app/AutoplayBot.hpp"
#include "app/GameSetup.hpp"
#include "board/BoardWatch.hpp"
#include "board/GridManager.hpp"
#include "board/Quest.hpp"
#include "platform/Resources.hpp"

namespace cl {
namespace {
// An attempt that has not ended after this much simulated time is stuck: the game failed.
constexpr double kStuckAttemptSeconds = 1800.0;
// An attempt still running after this much real time stops the run with an error. It only ever
// aborts; a result always comes from the game itself, so runs stay reproducible.
constexpr std::chrono::minutes kAttemptWallClockLimit{10};
// A play scene that has built no board after this many frames failed to load its level.
constexpr int kBoardLoadFrames = 10;

// "goals=" and each goal's collected and target count in goal order ("goals=5/5,3/8"), for tools
// that want more than won or lost (the editor's simulation).
std::string GoalsField(Engine& engine) {
    std::string field = "goals=";
    if (const GridManager* board = LoadedBoard(engine))
        for (std::size_t i = 0; i < board->quests.size(); ++i)
            field += (i ? "," : "") + std::to_string(board->quests[i]->current) + "/" +
                     std::to_string(board->quests[i]->target);
    return field;
}
}  // namespace

HeadlessSession StartHeadlessSession(const Options& options,
                                     const std::filesystem::path& executablePath,
                                     std::vector<Engine::SceneBuilder> scenes, std::ostream& err,
                                     bool shareData) {
    HeadlessSession session;
    GameConfig config;
    config.whenInUse =
        shareData ? GameConfig::WhenInUse::PlayWithoutSaving : GameConfig::WhenInUse::Refuse;
    if (options.dataDir.empty()) {
        session.scratch.emplace("chromalift-headless-");
        config.dataDir = session.scratch->path();
        config.throwaway = true;
    } else {
        config.dataDir = options.dataDir;
    }
    config.assetsRoot = Resources::FindAssetsRoot(options.assetsDir, executablePath, &err);
    config.seed = options.seed.value_or(1);
    config.analytics = !options.noAnalytics;
    config.startLevel = options.level;
    config.saveStartLevel = options.save;
    session.engine = CreateGameEngine(config, std::move(scenes), err);
    if (session.engine) session.engine->LoadScene(0);
    return session;
}

int RunHeadless(const Options& options, const std::filesystem::path& executablePath,
                std::vector<Engine::SceneBuilder> scenes, std::ostream& out, std::ostream& err) {
    HeadlessSession session = StartHeadlessSession(options, executablePath, std::move(scenes), err);
    if (!session.engine) return 1;
    const auto begin = std::chrono::steady_clock::now();
    for (int frame = 0; frame < options.frames; ++frame)
        session.engine->Step(kHeadlessFrameSeconds);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    out << "chromalift: " << options.frames << " frames stepped headless (seed "
        << session.engine->random().seed() << ")";
    // The rate leaves the start-up out, so it measures the frame alone.
    if (options.frames > 0 && seconds > 0.0)
        out << ", " << static_cast<long long>(options.frames / seconds) << " frames/s";
    out << "\n";
    // A level that could not be built fails the run, as it fails the windowed game.
    return session.engine->exitStatus();
}

int RunAutoplay(const Options& options, const std::filesystem::path& executablePath,
                std::vector<Engine::SceneBuilder> scenes, std::ostream& out, std::ostream& err) {
    HeadlessSession session = StartHeadlessSession(options, executablePath, std::move(scenes), err);
    if (!session.engine) return 1;
    Engine& engine = *session.engine;
    engine.frames().SetNeverDrawn(true);

    int attempts = 0;
    bool stuck = false;
    double lastEnd = engine.time().time;
    auto wallStart = std::chrono::steady_clock::now();
    AutoplayBot bot(engine, options.useContinue, [&](const AttemptResult& r) {
        ++attempts;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", r.seconds);
        const char* outcome = !r.stuck.empty() ? "stuck" : r.won ? "won" : "lost";
        out << attempts << '\t' << r.levelNumber << '\t' << r.catalogueIndex << '\t' << outcome
            << '\t' << r.movesUsed << '\t' << r.moveLimit << '\t' << seconds
            << (r.continued ? "\tcontinued" : "");
        if (options.reportGoals) out << '\t' << GoalsField(engine);
        out << '\n' << std::flush;
        if (!r.stuck.empty()) {
            // Every later attempt would be this same level again.
            err << "chromalift: attempt " << attempts << " (level " << r.levelNumber
                << ", catalogue entry " << r.catalogueIndex << ") cannot be played: " << r.stuck
                << "; see the level file\n";
            stuck = true;
        }
        lastEnd = engine.time().time;
        wallStart = std::chrono::steady_clock::now();
    });

    int framesWithoutBoard = 0;
    while (attempts < options.levels && !stuck) {
        bot.BeforeFrame();
        engine.Step(kHeadlessFrameSeconds);
        framesWithoutBoard = LoadedBoard(engine) ? 0 : framesWithoutBoard + 1;
        if (framesWithoutBoard > kBoardLoadFrames) {
            err << "chromalift: attempt " << attempts + 1
                << ": the level could not be built; see the level file\n";
            return 1;
        }
        if (engine.time().time - lastEnd > kStuckAttemptSeconds) {
            err << "chromalift: attempt " << attempts + 1 << " did not end within "
                << kStuckAttemptSeconds << " simulated seconds\n";
            return 1;
        }
        if (std::chrono::steady_clock::now() - wallStart > kAttemptWallClockLimit) {
            err << "chromalift: attempt " << attempts + 1 << " was still running after "
                << kAttemptWallClockLimit.count() << " minutes; run stopped\n";
            return 1;
        }
    }
    return stuck ? 1 : 0;
}

}  // namespace cl
