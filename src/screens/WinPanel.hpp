// SPDX-License-Identifier: MIT
// WinPanel: the win screen. It reveals its parts on a short timer (background and confetti, the
// banner 0.2 s later, the next button 0.3 s after that) and then, by the kind of score screen,
// shows the score block, opens the rank leaderboard or turns into the bonus screen.
#pragma once

#include "flow/ScorePanel.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Routine.hpp"

namespace cl {

class GameObject;
class StarRating;
class Text;

class WinPanel : public Component {
  public:
    // Scene objects of the screen, hidden when the scene starts.
    Ref<GameObject> backgroundObj;
    Ref<GameObject> confettiObj;
    Ref<GameObject> completedObj;  // the banner
    Ref<GameObject> scoreObj;      // the score block of a Basic win
    Ref<GameObject> bonusObj;      // carries BonusPanel
    // The next button: a Button, an Image and children, one of them named "BonusNext" (its face
    // on the bonus screen).
    Ref<GameObject> nextObj;
    // The gift of a gift level: shown with the next button, with a coin flying from it to the
    // currency counter. Optional; hidden when the scene starts.
    Ref<GameObject> giftObj;
    Ref<Text> giftText;  // "+100"
    // The score block's stars, lit by the share of moves left. Optional.
    Ref<StarRating> stars;
    ScorePanel activeScorePanel = ScorePanel::Basic;  // set before Init
    int totalCurrencyCollected = 0;                   // only the bonus screen shows it
    int giftAmount = 0;                               // 0: no gift this win

    // Stores the collected amount and starts the reveal; its first step runs at once. Call once,
    // with the screen's object active.
    void Init(int _totalCurrencyCollected);
    // The gift this win brought (already added to the balance); the reveal shows it with the
    // next button, or at once when the button already shows.
    void ShowGift(int amount);

  private:
    Routine WinPanelAnimation();
    void RevealGift();
    // The next button turns into the bonus screen's claim button.
    void SetUpBonus();
};

}  // namespace cl
