// SPDX-License-Identifier: MIT
#include "screens/UIManager.hpp"

#include <iostream>

#include "economy/UpgradeUI.hpp"
#include "flow/LevelManager.hpp"
#include "flow/Truncation.hpp"
#include "platform/Camera.hpp"
#include "platform/Display.hpp"
#include "platform/GameObject.hpp"
#include "platform/Singleton.hpp"
#include "screens/LevelPanel.hpp"
#include "screens/WinPanel.hpp"

namespace cl {

// Switches between the level panel, the win screen and the fail screen, and places coin effects
// over them. Awake claims the singleton slot and then picks the level panel; the choice stays in
// activeLevelPanel, which the win and fail calls later hide. The win screen's own behaviour lives
// in WinPanel, to which this code hands the score kind, the amount and the gift. A missing screen
// is logged and the call goes no further.
float BottomMenuScale(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    return 1.5f - static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
}

bool UIManager::CreateInstance() {
    return ClaimSingleton(instance, *this);
}

void UIManager::Awake() {
    // A manager that fails to claim the slot stops here, before it can hide or refill the level
    // panels.
    if (!CreateInstance()) return;
    InitGamePanel();
}

void UIManager::Start() {
    GameObject* menu = bottomMenu.Get();
    if (!menu) return;
    const Display& display = this->display();
    const float s = BottomMenuScale(display.screenWidth(), display.screenHeight());
    menu->transform().localScale = glm::vec3(s, s, s);
}

void UIManager::InitGamePanel() {
    SetActiveGamePanel();
    LevelPanel* panel = activeLevelPanel.Get();
    // Null here means that no listed pair matched gamePanelType and no panel had been set before.
    if (!panel) {
        std::cerr << "chromalift: no level panel of design " << static_cast<int>(gamePanelType)
                  << " in the scene; the level panel stays empty\n";
        return;
    }
    const LevelManager* levels = LevelManager::instance.Get();
    if (!levels) std::cerr << "chromalift: no level manager awake; the level panel shows level 0\n";
    panel->SetPanel(levels ? levels->levelID : 0);
}

void UIManager::SetActiveGamePanel() {
    // Each pair is hidden before its own test, so a panel listed twice ends as its last entry
    // left it.
    for (const GamePanelPair& pair : gamePanelPairs) {
        LevelPanel* panel = pair.levelPanel.Get();
        if (!panel) continue;
        panel->gameObject().SetActive(false);
        if (pair.type == gamePanelType) {
            // Without a matching pair this is never reached, and activeLevelPanel keeps its
            // earlier value.
            activeLevelPanel = Ref<LevelPanel>(panel);
            panel->gameObject().SetActive(true);
        }
    }
}

void UIManager::SetWinPanel(float totalCurrencyCollected, ScorePanel panel) {
    // Hidden before the win screen is looked up, so the level panel goes even when that screen is
    // missing.
    if (LevelPanel* level = activeLevelPanel.Get()) level->gameObject().SetActive(false);
    GameObject* screen = winPanel.Get();
    WinPanel* win = screen ? screen->GetComponent<WinPanel>() : nullptr;
    if (!win) {
        std::cerr << "chromalift: the scene has no win screen\n";
        return;
    }
    screen->SetActive(true);
    // Set before Init because the routine started there branches on it once its waits are over.
    win->activeScorePanel = panel;
    win->Init(TruncateToInt32(totalCurrencyCollected));
}

void UIManager::SetFailPanel() {
    if (LevelPanel* level = activeLevelPanel.Get()) level->gameObject().SetActive(false);
    if (GameObject* screen = failPanel.Get()) {
        screen->SetActive(true);
    } else {
        std::cerr << "chromalift: the scene has no fail screen\n";
    }
}

void UIManager::CurrencyCollectedEffect(glm::vec3 position) {
    const Camera* camera = Camera::main(scene());
    if (!camera) {
        std::cerr << "chromalift: no main camera; no coin shown\n";
        return;
    }
    const glm::vec3 onScreen = camera->WorldToScreenPoint(position);
    // Only x and y go on; the depth from the camera has no use on a flat screen.
    CurrencyEffectFromScreen(glm::vec2(onScreen));
}

void UIManager::CurrencyEffectFromScreen(glm::vec2 screenPoint) {
    GameObject* win = winPanel.Get();
    // The win screen counts only while it is active in the hierarchy; before that, a coin made
    // under it would be hidden with it.
    GameObject* parent = win && win->activeInHierarchy() ? win : inGameUIPanel.Get();
    if (!parent || !currencyUIEffectTemplate) {
        std::cerr << "chromalift: no coin effect template or in-game panel; no coin shown\n";
        return;
    }
    GameObject& coin = scene().Instantiate(currencyUIEffectTemplate, &parent->transform());
    // A flat screen element keeps its own depth: only the point on the screen matters.
    Transform& t = coin.transform();
    t.SetPosition(glm::vec3(screenPoint.x, screenPoint.y, t.position().z));
}

void UIManager::ShowGift(int amount) {
    GameObject* screen = winPanel.Get();
    WinPanel* win = screen ? screen->GetComponent<WinPanel>() : nullptr;
    if (!win) {
        std::cerr << "chromalift: the scene has no win screen to show the gift of " << amount
                  << "\n";
        return;
    }
    // This may come before or after the next button appears; WinPanel keeps the amount and picks
    // the moment to show it.
    win->ShowGift(amount);
}

void UIManager::RefreshUpgradeUIs() {
    // Tagged objects without an UpgradeUI are passed over.
    for (GameObject* object : scene().FindGameObjectsWithTag("UpgradeObject"))
        if (UpgradeUI* upgrade = object->GetComponent<UpgradeUI>()) upgrade->RefreshUI();
}

}  // namespace cl
