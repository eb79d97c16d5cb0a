// SPDX-License-Identifier: MIT
// A small play scene for the leaderboard: the level manager and the leaderboard service as the
// game builds them, on a real store in a temporary directory and the repository's assets.
#pragma once

#include <functional>
#include <iostream>
#include <memory>

#include "flow/LevelManager.hpp"
#include "leaderboard/LeaderBoardData.hpp"
#include "leaderboard/Leaderboard.hpp"
#include "leaderboard/Popup.hpp"
#include "scenes/LeaderboardSetup.hpp"
#include "support/TestScene.hpp"

namespace cl::leaderboardtest {

constexpr float kFrame = TestScene::kFrame;

class LeaderboardScene : public TestScene {
  public:
    // Runs at the end of every build, for objects a test needs besides the service.
    std::function<void(Scene&)> extraBuild;

    LeaderboardScene() : TestScene("chromalift-leaderboard-test-") {
        // Not a first start: the grant would look for a currency manager this scene lacks.
        store->SetInt("FirstStartVorlet", 1);
    }

    Leaderboard& service() { return *Leaderboard::Instance(); }
    LeaderBoardData& data() { return *service().data; }
    void SetLevel(int levelNumber) { LevelManager::instance->levelID = levelNumber; }
    // The popup in use, made (or found) and reset as a show does it, without the show.
    Popup& PreparedPopup() {
        service().InitializeComponents();
        Popup& popup = *service().popup();
        popup.Reset();
        return popup;
    }

  protected:
    void Build(Scene& scene) override {
        LevelManager& levels = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
        levels.continuePossible = false;  // no level-start events: not what these tests watch
        BuildLeaderboard(scene);
        if (extraBuild) extraBuild(scene);
    }
};

}  // namespace cl::leaderboardtest
