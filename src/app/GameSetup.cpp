// SPDX-License-Identifier: MIT
#include "app/GameSetup.hpp"

#include "platform/Analytics.hpp"
#include "platform/Resources.hpp"
#include "platform/SqliteStore.hpp"

namespace cl {

std::unique_ptr<Engine> CreateGameEngine(const GameConfig& config,
                                         std::vector<Engine::SceneBuilder> scenes,
                                         std::ostream& warnings) {
    auto engine = std::make_unique<Engine>(config.seed);
    engine->SetStore(SqliteStore::Open(config.dataDir, warnings));
    engine->SetResources(std::make_unique<Resources>(config.assetsRoot));
    if (config.analytics) {
        Engine* clock = engine.get();
        engine->SetAnalytics(
            std::make_unique<JsonLinesAnalytics>(config.dataDir / JsonLinesAnalytics::kFileName,
                                                 [clock] { return clock->time().time; }));
    }
    if (config.startLevel) engine->store().SetInt("Level_ID", *config.startLevel);
    engine->SetSceneList(std::move(scenes));
    return engine;
}

}  // namespace cl
