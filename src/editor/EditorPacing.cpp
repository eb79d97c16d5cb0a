// SPDX-License-Identifier: MIT
#include "editor/EditorPacing.hpp"

namespace cl {

double EditorPacing::WaitBeforeNextFrame(bool typing) const {
    if (quietFrames_ < kSettleFrames) return 0.0;
    if (busy_) return kBusyFrameSeconds;
    if (typing) return kCaretBlinkSeconds;
    return kUntilInput;
}

void EditorPacing::FrameDrawn(bool tookInput, bool busyBefore, bool busyAfter) {
    quietFrames_ = tookInput ? 0 : quietFrames_ + 1;
    // A run whose thread ended while the frame was built may have been drawn as running; with
    // nothing under way by then, one more frame shows its end.
    busy_ = busyBefore || busyAfter;
}

}  // namespace cl
