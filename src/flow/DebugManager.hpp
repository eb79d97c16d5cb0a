// SPDX-License-Identifier: MIT
// DebugManager: the hidden menu for testers. Fifteen taps on each of two invisible top corners
// within one scene load open it; once open it shows at every load until its close button. Its
// nine buttons move the level, add currency or moves, win at once and reset the game.
#pragma once

#include <string>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Routine.hpp"
#include "platform/i18n/Language.hpp"

namespace cl {

class GameObject;
class Text;

class DebugManager : public Component {
  public:
    static constexpr const char* kOpenKey = "Vorlet_Debugger_Open";
    // Taps needed on each corner, in any order, between two scene loads.
    static constexpr int kTapsToOpen = 15;
    static constexpr const char* kFirstLevelNotice = TrMark("Already at the first level");
    static constexpr float kNoticeSeconds = 2.0f;

    Ref<GameObject> debugUI;  // the menu with the nine buttons; hidden until it opens
    int lc = 0;               // taps on the top-left corner during this scene load
    int rc = 0;               // taps on the top-right corner during this scene load
    Ref<Text> noticeText;     // optional: a short line inside the menu for refused buttons

    // The corner controls' taps: count, then open the menu once both counts reach kTapsToOpen.
    void LeftTopClicked();
    void RightTopClicked();

    // 1: the next level starts.
    void DebugButton_1_Clicked();
    // 2: the previous level starts; at level 0 nothing reloads and the menu says so instead.
    void DebugButton_2_Clicked();
    // 3: 100 more currency.
    void DebugButton_3_Clicked();
    // 4: 5 more moves.
    void DebugButton_4_Clicked();
    // 5: an instant win (nothing once the level has ended).
    void DebugButton_5_Clicked();
    // 6 and 7: nothing; their buttons show disabled.
    void DebugButton_6_Clicked() {}
    void DebugButton_7_Clicked() {}
    // 8: deletes every stored entry, keeps the menu open and reloads.
    void DebugButton_8_Clicked();
    // 9: closes the menu for good (until the corners are tapped again).
    void DebugButton_9_Clicked();

  protected:
    void Start() override;  // shows the menu when the stored key says it is open

  private:
    void OpenIfBothCounted();
    void ShowNotice(std::string text);
    Routine ClearNoticeLater(int shown);

    int noticesShown_ = 0;  // so an older clear never wipes a newer notice
};

}  // namespace cl
