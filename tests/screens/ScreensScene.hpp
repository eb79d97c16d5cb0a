// SPDX-License-Identifier: MIT
// A play scene without the board: the flow and economy managers, the main camera, a root canvas
// and every screen of BuildScreens (the leaderboard service too, when asked), on a real store in
// a temporary directory and an in-memory analytics sink.
#pragma once

#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "economy/CurrencyManager.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelManager.hpp"
#include "platform/Analytics.hpp"
#include "platform/Camera.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/GameObject.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/Store.hpp"
#include "platform/VorletHelper.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/LeaderboardSetup.hpp"
#include "scenes/PlayHooks.hpp"
#include "scenes/ScreensSetup.hpp"
#include "screens/BonusPanel.hpp"
#include "screens/FailPanel.hpp"
#include "screens/LevelPanelBoxes.hpp"
#include "screens/LevelPanelProgressBar.hpp"
#include "screens/LevelPanelText.hpp"
#include "screens/StartOverlay.hpp"
#include "screens/UIManager.hpp"
#include "screens/WinPanel.hpp"
#include "support/TestScene.hpp"

namespace cl::screenstest {

constexpr float kFrame = TestScene::kFrame;

class ScreensScene : public TestScene {
  public:
    // Scene settings a test may change before Load.
    GamePanelType design = GamePanelType::Boxes;
    bool withLeaderboard = false;

    ScreensScene() : TestScene("chromalift-screens-test-") {
        // A returning player: no first-start grant muddles the balances under test.
        store->SetInt("FirstStartVorlet", 1);
    }

    // Stored before Load: the level number to play and the balance.
    void SetLevel(int level) { store->SetInt("Level_ID", level); }
    void SetBalance(double balance) { VorletHelper::StoreSetDouble(*store, "Currency", balance); }

    // Whole frames covering the given game time.
    void RunFor(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    // An injected tap (press and release in one frame) at the middle of an element.
    void Tap(const GameObject& element) {
        TapAt(element.GetComponent<RectTransform>()->screenRect().center());
    }

    GameManager& game() { return *GameManager::instance; }
    LevelManager& levels() { return *LevelManager::instance; }
    CurrencyManager& currency() { return *CurrencyManager::instance; }
    std::vector<std::string> events() const { return analytics->EventTexts(); }

    ScreenObjects screens;
    Canvas* canvas = nullptr;
    int builds = 0;  // scene loads so far: a reload counts one more

  protected:
    void Build(Scene& scene) override {
        ++builds;
        // The level number first: the screen manager reads it when it wakes.
        scene.CreateObject("LevelManager").AddComponent<LevelManager>();
        Text& moves = scene.CreateObject("MovesText").AddComponent<Text>();
        scene.CreateObject("GameManager").AddComponent<GameManager>().moveText = Ref<Text>(moves);
        scene.CreateObject("CurrencyManager").AddComponent<CurrencyManager>();
        GameObject& label = scene.CreateObject("CurrencyText");
        label.tag = "CurrencyText";
        label.AddComponent<Text>();
        GameObject& camera = scene.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.transform().localPosition = glm::vec3(0.0f, 0.0f, -20.0f);
        camera.AddComponent<Camera>().orthographicSize = 10.0f;
        if (withLeaderboard) BuildLeaderboard(scene);
        canvas = &CreateCanvas(scene, "Canvas");
        screens = BuildScreens(scene, canvas->transform(), design);
        InstallPlayHooks(scene);
    }
};

}  // namespace cl::screenstest
