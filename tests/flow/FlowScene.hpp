// SPDX-License-Identifier: MIT
// A small play scene with just the flow and economy managers, the moves label and the currency
// label, on a real store in a temporary directory and an in-memory analytics sink.
#pragma once

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "economy/CurrencyManager.hpp"
#include "flow/AudioManager.hpp"
#include "flow/GameManager.hpp"
#include "flow/HapticManager.hpp"
#include "flow/LevelManager.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/PlayHooks.hpp"
#include "support/TestScene.hpp"

namespace cl::flowtest {

constexpr float kFrame = TestScene::kFrame;

class FlowScene : public TestScene {
  public:
    // Scene settings a test may change before Load.
    bool continuePossible = true;
    int startLevelID = 0;
    bool withGameManager = true;
    // Runs at the end of every build, for objects a test needs besides the managers.
    std::function<void(Scene&)> extraBuild;

    FlowScene() : TestScene("chromalift-flow-test-") {}

    GameManager& game() { return *GameManager::instance; }
    LevelManager& levels() { return *LevelManager::instance; }
    CurrencyManager& currency() { return *CurrencyManager::instance; }
    std::string movesLabel() { return game().moveText->text; }
    std::string currencyLabel() { return currency().coinText->text; }
    std::vector<std::string> events() const { return analytics->EventTexts(); }

  protected:
    void Build(Scene& scene) override {
        // The level number first: everything after it may read it when it wakes.
        LevelManager& levelManager =
            scene.CreateObject("LevelManager").AddComponent<LevelManager>();
        levelManager.continuePossible = continuePossible;
        levelManager.startLevelID = startLevelID;
        if (withGameManager) {
            Text& moves = scene.CreateObject("MovesText").AddComponent<Text>();
            GameManager& gameManager =
                scene.CreateObject("GameManager").AddComponent<GameManager>();
            gameManager.moveText = Ref<Text>(&moves);
        }
        scene.CreateObject("CurrencyManager").AddComponent<CurrencyManager>();
        GameObject& label = scene.CreateObject("CurrencyText");
        label.tag = "CurrencyText";
        label.AddComponent<Text>();
        scene.CreateObject("HapticManager").AddComponent<HapticManager>();
        if (extraBuild) extraBuild(scene);
        InstallPlayHooks(scene);  // as the play scene does: reaches whatever the test added
    }
};

}  // namespace cl::flowtest
