// SPDX-License-Identifier: MIT
// EditorPacing: when the level editor's window draws. It draws on change: the few frames after
// input that ImGui takes to settle its hover and layout; a few times a second while a run or a
// game is under way, since their progress and end arrive without input; at the caret's blink
// while a field is typed in; else it sleeps until the next event.
#pragma once

#include <limits>

namespace cl {

class EditorPacing {
  public:
    static constexpr int kSettleFrames = 3;
    static constexpr double kBusyFrameSeconds = 0.1;
    static constexpr double kCaretBlinkSeconds = 0.5;
    static constexpr double kUntilInput = std::numeric_limits<double>::infinity();

    // How long to wait for input before the next frame: 0 for none, kUntilInput for as long as
    // it takes. typing: a field has the keyboard.
    double WaitBeforeNextFrame(bool typing) const;
    // After each frame: whether it took input, and whether a run or a game was under way as the
    // frame began (before the panel took in what had ended) and after it was shown.
    void FrameDrawn(bool tookInput, bool busyBefore, bool busyAfter);

  private:
    int quietFrames_ = 0;
    bool busy_ = false;
};

}  // namespace cl
