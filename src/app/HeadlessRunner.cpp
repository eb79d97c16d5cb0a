#include "app/HeadlessRunner.hpp"

#include <optional>

#include "app/GameSetup.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/Resources.hpp"

namespace cl {

int RunHeadless(const Options& options, const std::filesystem::path& executablePath,
                std::vector<Engine::SceneBuilder> scenes, std::ostream& out, std::ostream& err) {
    std::optional<TemporaryDirectory> scratch;
    GameConfig config;
    if (options.dataDir.empty()) {
        scratch.emplace("chromalift-headless-");
        config.dataDir = scratch->path();
    } else {
        config.dataDir = options.dataDir;
    }
    config.assetsRoot = Resources::FindAssetsRoot(options.assetsDir, executablePath);
    config.seed = options.seed.value_or(1);
    config.analytics = !options.noAnalytics;
    config.startLevel = options.level;

    std::unique_ptr<Engine> engine = CreateGameEngine(config, std::move(scenes), err);
    engine->LoadScene(0);
    for (int frame = 0; frame < options.frames; ++frame) engine->Step(kHeadlessFrameSeconds);
    out << "chromalift: " << options.frames << " frames stepped headless (seed " << config.seed
        << ")\n";
    return 0;
}

}  // namespace cl
