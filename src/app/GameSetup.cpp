// SPDX-License-Identifier: MIT
#include "app/GameSetup.hpp"

#include "platform/Analytics.hpp"
#include "platform/DataDirectoryLock.hpp"
#include "platform/Resources.hpp"
#include "platform/SqliteStore.hpp"

namespace cl {
namespace {

// The store of the data directory, opened as its writer when no other copy of the game is;
// null when it is in use and the run must not go on.
std::unique_ptr<SqliteStore> OpenPlayerStore(const GameConfig& config, std::ostream& warnings) {
    DataDirectoryLock::Attempt attempt = DataDirectoryLock::TryAcquire(config.dataDir);
    if (attempt.outcome == DataDirectoryLock::Outcome::InUse) {
        const std::string holder =
            attempt.holder > 0 ? " (process " + std::to_string(attempt.holder) + ")" : "";
        if (config.whenInUse == GameConfig::WhenInUse::Refuse) {
            warnings << "chromalift: the data directory " << config.dataDir.string()
                     << " is in use by another running chromalift" << holder
                     << "; close it first, or give another --data-dir\n";
            return nullptr;
        }
        warnings << "chromalift: the data directory " << config.dataDir.string()
                 << " is in use by another running chromalift" << holder
                 << "; this one plays its progress without saving\n";
        return SqliteStore::OpenShared(config.dataDir, warnings);
    }
    // Without a lock (a file system that has none) the store still serves; it always did.
    if (attempt.outcome == DataDirectoryLock::Outcome::Failed)
        warnings << "chromalift: cannot lock the data directory (" << attempt.reason
                 << "); another copy of the game on it could overwrite this one's progress\n";
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(config.dataDir, warnings);
    store->KeepLock(std::move(attempt.lock));
    return store;
}

}  // namespace

std::unique_ptr<Engine> CreateGameEngine(const GameConfig& config,
                                         std::vector<Engine::SceneBuilder> scenes,
                                         std::ostream& warnings) {
    std::unique_ptr<SqliteStore> store = OpenPlayerStore(config, warnings);
    if (!store) return nullptr;
    const bool shared = store->trouble().inUseElsewhere;
    if (config.startLevel) {
        // Trying a level must not cost the player their place: unless asked to, a run on another
        // level than the saved one keeps everything it changes in memory.
        const int saved = store->GetInt("Level_ID", 0);
        if (*config.startLevel != saved && !config.saveStartLevel && !shared && !config.throwaway) {
            store->StopSaving();
            if (config.tellTrialOnScreen) store->ReportTrialLevel(*config.startLevel);
            warnings << "chromalift: playing level " << *config.startLevel
                     << " as a trial: the saved progress (level " << saved
                     << ") is kept and nothing of this run is saved (--save keeps it)\n";
        }
        store->SetInt("Level_ID", *config.startLevel);
    }
    auto engine = std::make_unique<Engine>(config.seed);
    engine->SetStore(std::move(store));
    engine->SetResources(std::make_unique<Resources>(config.assetsRoot));
    // A copy that saves nothing writes no log either: the writer's log is the player's.
    if (config.analytics && !shared) {
        Engine* clock = engine.get();
        engine->SetAnalytics(
            std::make_unique<JsonLinesAnalytics>(config.dataDir / JsonLinesAnalytics::kFileName,
                                                 [clock] { return clock->time().time; }));
    }
    engine->SetSceneList(std::move(scenes));
    return engine;
}

}  // namespace cl
