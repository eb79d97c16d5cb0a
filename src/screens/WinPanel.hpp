// SPDX-License-Identifier: MIT
// WinPanel: the win screen. It reveals its parts on a short timer (background and confetti, the
// banner 0.2 s later, the next button 0.3 s after that) and then, by the kind of score screen,
// shows the score block, opens the rank leaderboard or turns into the bonus screen. The
// leaderboard's window keeps between the banner and the reward strip on every screen shape.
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
    // The gift of a gift level: shown closed with the next button; the player opens it with a
    // press (OpenGift). Optional; hidden when the scene starts.
    Ref<GameObject> giftObj;
    Ref<Text> giftText;             // "+100"
    Ref<GameObject> giftClosedObj;  // shown until the gift is opened ("TAP TO OPEN")
    Ref<GameObject> giftOpenedObj;  // shown once it is: the coin and the amount
    // The score block's stars, lit by the share of moves left. Optional.
    Ref<StarRating> stars;
    // The win's reward beside the leaderboard, which takes the score block's place: the same
    // stars and coins in a strip over the next button. Optional; hidden when the scene starts.
    Ref<GameObject> rewardObj;
    Ref<StarRating> rewardStars;
    ScorePanel activeScorePanel = ScorePanel::Basic;  // set before Init
    int totalCurrencyCollected = 0;                   // only the bonus screen shows it
    int giftAmount = 0;                               // 0: no gift this win

    // Stores the collected amount and starts the reveal; its first step runs at once. Call once,
    // with the screen's object active.
    void Init(int _totalCurrencyCollected);
    // The gift this win brought (already added to the balance); the reveal shows it with the
    // next button, or at once when the button already shows.
    void ShowGift(int amount);
    // Opens the shown gift once: its amount shows, a coin flies to the currency counter and the
    // counter counts the gift in (it held the gift back while the box was closed).
    void OpenGift();
    bool giftOpened() const { return giftOpened_; }

  protected:
    // Where the leaderboard shows, its window keeps between the banner and the reward strip.
    void Update() override;

  private:
    Routine WinPanelAnimation();
    void RevealGift();
    // The next button turns into the bonus screen's claim button.
    void SetUpBonus();
    // The stars of both score views, lit by the share of moves left.
    void LightStars(const Ref<StarRating>& rating) const;

    bool giftOpened_ = false;
};

}  // namespace cl
