// SPDX-License-Identifier: MIT
#include "platform/FrameDemand.hpp"

#include <algorithm>
#include <cmath>

namespace cl {

// Decides whether a frame draws and when the next one must run. Requests and input set flags
// during the frame; DecideDraw then compares the look with the last one, and Settle turns the
// flags and the engine's facts into a schedule before clearing them. DecideDraw must come first,
// since Settle reads its lookChanged_.
void FrameDemand::WakeIn(double seconds) {
    if (std::isnan(seconds)) return;
    wakeIn_ = std::min(wakeIn_, std::max(seconds, 0.0));
}

void FrameDemand::NoteInput(double now) {
    lastInput_ = now;
    loopsResting_ = false;
    drawRequested_ = othersRequested_ = true;  // the player expects an answer on screen
}

void FrameDemand::UpdateLoopRest(double now) {
    loopsResting_ = drawOnChange_ && now - lastInput_ >= kRestLoopsAfterSeconds;
}

bool FrameDemand::DecideDraw(std::uint64_t look, bool lookKnown) {
    bool draw = true;
    if (drawOnChange_ && lookKnown) {
        lookChanged_ = !hasLastLook_ || look != lastLook_;
        lastLook_ = look;
        hasLastLook_ = true;
        draw = lookChanged_ || drawRequested_ || invalidated_;
    }
    // Cleared only here, so an Invalidate after the draw decision still makes Settle ask for
    // another frame.
    invalidated_ = false;
    drewLastFrame_ = draw;
    ++(draw ? framesDrawn_ : framesSkipped_);
    return draw;
}

void FrameDemand::Settle(const FrameFacts& facts, double now) {
    FrameSchedule next;
    // Leaves out stepRequested_ and drawRequested_, which particle requests set too; otherwise
    // particlesOnly could never be true.
    const bool othersBusy = !drawOnChange_ || othersRequested_ || invalidated_ ||
                            facts.inputPendingOrHeld || facts.sceneStructureChanged ||
                            facts.tweensRunning || facts.routineNextFrame || facts.loadPending;
    const bool busy = othersBusy || stepRequested_ || drawRequested_;
    const bool decorative = decorativeRequested_ || facts.loopingTweens;
    next.stepNow = busy || decorative || lookChanged_;
    // A changed look with a loop running is the loop's doing (nothing else asked for a frame).
    next.decorativeOnly = !busy && decorative;
    next.particlesOnly = !othersBusy && particlesRequested_ && (decorative || !lookChanged_);
    // nextDue is a clock time, wakeIn_ a delay: at now = 12, a nextDue of 12.5 and a wakeIn_ of
    // 0.8 give 0.5.
    if (!next.stepNow) next.wakeIn = std::max(0.0, std::min(facts.nextDue - now, wakeIn_));
    schedule_ = next;
    leftIdle_ = !next.stepNow;
    stepRequested_ = drawRequested_ = decorativeRequested_ = lookChanged_ = false;
    particlesRequested_ = othersRequested_ = false;
    wakeIn_ = FrameSchedule::kNever;
    UpdateLoopRest(now);
}

}  // namespace cl
