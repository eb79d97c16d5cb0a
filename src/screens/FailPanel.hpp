// SPDX-License-Identifier: MIT
// FailPanel: the fail screen. Each time it becomes active it reveals its background, headline and
// next button, and offers the continue (five more moves for 50 currency) once per level while the
// player can pay.
#pragma once

#include <string>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Routine.hpp"

namespace cl {

class GameObject;
class Text;

// Why the fail screen offers no continue, as it tells the player: the continue of this level was
// used, or the balance falls short of the price (by how much). Empty when one is offered or the
// screen offers none at all.
std::string NoContinueReason(bool continueUsed, double balance);

class FailPanel : public Component {
  public:
    static constexpr double kContinuePrice = 50.0;

    // Scene objects of the screen, hidden when the scene starts.
    Ref<GameObject> backgroundObj;
    Ref<GameObject> topTextObj;
    Ref<GameObject> nextObj;
    Ref<GameObject> continueObj;
    // Optional: shown in the continue's place, with the reason, when no continue is offered.
    Ref<Text> reasonText;
    bool isContinueActive = false;  // a scene setting: whether this screen offers continues
    bool canContinue = true;        // false once the player could not pay, or has continued

    // The continue button's press: charges 50, grants the moves and hides the screen so play
    // resumes on the same board. Ignored once the continue is no longer on offer.
    void Continue();

  protected:
    // The payment test, then the reveal.
    void OnEnable() override;

  private:
    Routine PanelAnimation();
    bool continued_ = false;  // this level's continue was used
};

}  // namespace cl
