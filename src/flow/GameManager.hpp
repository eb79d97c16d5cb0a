// SPDX-License-Identifier: MIT
// GameManager: the rules of one level attempt: the move limit and the moves made, the moves
// label, the end of the level as a win or a loss with its events and reward, the continue, and
// the display set-up of the play scene.
#pragma once

#include <cstddef>
#include <functional>
#include <glm/glm.hpp>

#include "flow/ScorePanel.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Text;

// The share of the moves used, in whole percent, as the end-of-level event reports it: computed
// in 32-bit floats and truncated toward zero (29 of 100 gives 29; 7 of 20 gives 35).
int MoveUsagePercent(int moveCount, int moveLimit);
// The total the win screen counts up to: the balance before the win reward, plus 126, less the
// balance when play began, truncated toward zero (150 and 100 give 176).
float WinScreenTotal(double balanceBeforeReward, double startCurrency);
// The levels whose box on the level panel is the reward box (5, 10, 15 ...): their win brings a
// gift on top of the win reward.
bool IsGiftLevel(int levelNumber);

// How the level rules reach the board and the screens, which sit above them in the game's
// layers: the play scene installs the hooks (InstallPlayHooks); one left empty does nothing, as
// in a bare scene without screens.
struct LevelHooks {
    std::function<void()> levelEnded;  // EndGame's first step: the tutorial hand goes away
    std::function<void()> showFailScreen;
    std::function<void(float total, ScorePanel panel)> showWinScreen;
    std::function<void(glm::vec3 from)> currencyEffect;  // coins fly from this world point
    std::function<void(int amount)> showGift;            // the win screen shows the gift
};

class GameManager : public Component {
  public:
    static inline thread_local Ref<GameManager> instance;

    double startCurrency = 0.0;  // the balance when play began (StartGame)
    bool finished = false;       // the level has ended (cleared again by Continue)
    bool isAndroid = false;
    int moveLimit = 20;
    int moveCount = 0;
    Ref<Text> moveText;  // the remaining-moves label
    // Digits the label shows at its own size; more are drawn smaller to stay in the badge.
    static constexpr std::size_t kMoveDigitsAtFullSize = 3;
    float moveTextFullSize = 0.0f;  // the label's own size, taken at its first update
    float timer = 0.0f;             // seconds since this scene load
    bool continuePressed = false;
    bool started = false;  // play has begun (StartGame); the board's hints wait for it
    LevelHooks hooks;      // installed by the play scene

    // What the gift of a gift level's win adds to the balance.
    static constexpr int kGiftAmount = 100;

    // True while the level runs and moves are left: every pointer handler of the board asks.
    bool CanMove() const { return !finished && moveCount < moveLimit; }
    // One move made: counts it and refreshes the label.
    void MoveApplied();
    // The board hands over the level's limit.
    void SetMoveCount(int activeLevelMove);
    void AddMoveLimit(int c);
    // The label shows moveLimit - moveCount in plain decimal.
    void MoveTextUpdate();
    // Play begins (the start overlay's press): the win total counts from the balance now.
    void StartGame();
    int GetLevelID() const;
    void CurrencyCollected(float amount, bool showEffect, glm::vec3 position);
    // The fail screen's continue: five more moves, and the level runs again.
    void Continue();
    // Ends the level once; a second call while finished is ignored. A won gift level then grants
    // its gift, after the win's own reward and events, and the win screen shows it.
    void EndGame(bool isWin, ScorePanel panel);

  protected:
    void Awake() override;   // singleton rule, then the display set-up
    void Start() override;   // the label shows the limit before the first frame
    void Update() override;  // the attempt's clock
};

}  // namespace cl
