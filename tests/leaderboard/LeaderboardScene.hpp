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
#include "platform/Analytics.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/Engine.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/Store.hpp"
#include "scenes/LeaderboardSetup.hpp"

namespace cl::leaderboardtest {

constexpr float kFrame = 1.0f / 60.0f;

class LeaderboardScene {
  public:
    // Runs at the end of every build, for objects a test needs besides the service.
    std::function<void(Scene&)> extraBuild;

    LeaderboardScene() {
        std::unique_ptr<Store> opened = Store::Open(dir.path(), std::cerr);
        store = opened.get();
        // Not a first start: the grant would look for a currency manager this scene lacks.
        store->SetInt("FirstStartVorlet", 1);
        engine.SetStore(std::move(opened));
        engine.SetAnalytics(std::make_unique<MemoryAnalytics>());
        engine.SetResources(std::make_unique<Resources>(CHROMALIFT_SOURCE_DIR));
        engine.SetSceneList({[this](Scene& scene) { Build(scene); }});
    }

    // Loads the scene and runs its first frame, so every Start has run.
    void Load() {
        engine.LoadScene(0);
        engine.Step(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(kFrame);
    }
    // Steps frames until done() holds, at most maxFrames; returns whether it came to hold.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            engine.Step(kFrame);
        return done();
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

    TemporaryDirectory dir{"chromalift-leaderboard-test-"};
    Engine engine{1};
    Store* store = nullptr;

  private:
    void Build(Scene& scene) {
        LevelManager& levels = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
        levels.continuePossible = false;  // no level-start events: not what these tests watch
        BuildLeaderboard(scene);
        if (extraBuild) extraBuild(scene);
    }
};

}  // namespace cl::leaderboardtest
