// SPDX-License-Identifier: MIT
// MeasuredGame: the play scene of one catalogue entry on a fresh store in a temporary directory,
// loaded, for the benchmarks and the allocation tests.
#pragma once

#include <cstdint>
#include <iostream>
#include <memory>

#include "app/GameSetup.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/Engine.hpp"
#include "platform/FrameDemand.hpp"
#include "scenes/SceneList.hpp"

namespace cl {

struct MeasuredGame {
    // neverDrawn: as a headless or simulated play, which never draws (see FrameDemand).
    MeasuredGame(int level, std::uint32_t seed, bool neverDrawn = false) {
        GameConfig config;
        config.dataDir = dir.path();
        config.assetsRoot = CHROMALIFT_SOURCE_DIR;
        config.seed = seed;
        config.analytics = false;
        config.startLevel = level;
        engine = CreateGameEngine(config, GameScenes(), std::cerr);
        if (!engine) return;
        engine->frames().SetNeverDrawn(neverDrawn);
        engine->LoadScene(0);
    }
    TemporaryDirectory dir{"chromalift-measured-"};
    std::unique_ptr<Engine> engine;  // null when the game could not be set up
};

}  // namespace cl
