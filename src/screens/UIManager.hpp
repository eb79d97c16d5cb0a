// SPDX-License-Identifier: MIT
// UIManager: the screens around the board. It picks and fills the level panel at each scene load,
// switches to the win or fail screen when the level ends, shows the coin effect, scales the bottom
// menu to the screen and refreshes the upgrade buttons after a purchase.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "flow/ScorePanel.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Scene.hpp"
#include "screens/GamePanelType.hpp"

namespace cl {

class GameObject;
class LevelPanel;

// The bottom menu's scale for a screen in pixels: 1.5 - width / height in 32-bit floats (0.9375
// for 1080 x 1920; narrower screens get a larger menu). An empty screen gives 1.
float BottomMenuScale(int screenWidth, int screenHeight);

class UIManager : public Component {
  public:
    static inline thread_local Ref<UIManager> instance;

    Ref<GameObject> mainPanel;      // held for the scene set-up; nothing here switches it
    Ref<GameObject> winPanel;       // carries WinPanel; hidden until a win
    Ref<GameObject> failPanel;      // carries FailPanel; hidden until a loss
    Ref<GameObject> inGameUIPanel;  // the heads-up display; coin effects are made under it
    GamePanelType gamePanelType = GamePanelType::Default;  // the design this scene shows
    Ref<LevelPanel> activeLevelPanel;                      // chosen at creation
    std::vector<GamePanelPair> gamePanelPairs;             // one per level panel of the scene
    Prefab currencyUIEffectTemplate;                       // the coin effect
    Ref<GameObject> bottomMenu;                            // optional

    // The singleton rule; false when another live manager holds the slot (this one then goes).
    bool CreateInstance();
    // Chooses the level panel and fills it with the level manager's number. Runs at creation;
    // the level manager must already be awake.
    void InitGamePanel();
    // Hides every pair's panel and shows those of gamePanelType; the last of them becomes
    // activeLevelPanel.
    void SetActiveGamePanel();
    // The level rules' win: hides the level panel and opens the win screen with the kind of
    // score screen and the collected amount (truncated toward zero: 12.9 shows 12).
    void SetWinPanel(float totalCurrencyCollected, ScorePanel panel);
    // The level rules' loss: hides the level panel and opens the fail screen, which plays its
    // own reveal.
    void SetFailPanel();
    // A coin that flies from a world point of the board to the currency counter and removes
    // itself after its flight.
    void CurrencyCollectedEffect(glm::vec3 position);
    // The same coin from a point of the screen (pixels from the lower left). While the win
    // screen shows, the coin flies over it rather than behind its backdrop.
    void CurrencyEffectFromScreen(glm::vec2 screenPoint);
    // The win screen shows the gift of a gift level: `amount` currency, already added.
    void ShowGift(int amount);
    // After a purchase: every active object tagged "UpgradeObject" refreshes its upgrade button.
    void RefreshUpgradeUIs();

  protected:
    void Awake() override;  // CreateInstance, then InitGamePanel
    void Start() override;  // the bottom menu's scale
};

}  // namespace cl
