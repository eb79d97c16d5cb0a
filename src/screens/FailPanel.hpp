// FailPanel: the fail screen. Each time it becomes active it reveals its background, headline and
// next button, and offers the continue (five more moves for 50 currency) once per level while the
// player can pay.
#pragma once

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Routine.hpp"

namespace cl {

class GameObject;

class FailPanel : public Component {
  public:
    static constexpr double kContinuePrice = 50.0;

    // Scene objects of the screen, hidden when the scene starts.
    Ref<GameObject> backgroundObj;
    Ref<GameObject> topTextObj;
    Ref<GameObject> nextObj;
    Ref<GameObject> continueObj;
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
};

}  // namespace cl
