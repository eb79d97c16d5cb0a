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
    ScorePanel activeScorePanel = ScorePanel::Basic;  // set before Init
    int totalCurrencyCollected = 0;                   // only the bonus screen shows it

    // Stores the collected amount and starts the reveal; its first step runs at once. Call once,
    // with the screen's object active.
    void Init(int _totalCurrencyCollected);

  private:
    Routine WinPanelAnimation();
    // The next button turns into the bonus screen's claim button.
    void SetUpBonus();
};

}  // namespace cl
