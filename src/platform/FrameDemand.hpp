// SPDX-License-Identifier: MIT
// FrameDemand: the engine's answer to the loop that drives it, on any platform (the desktop
// window, the browser page): must the next frame run now, or may the loop sleep until an event
// arrives or the next scheduled wake, and did the last frame draw anything new.
//
// The engine fills it in at the end of every Step. A loop that wants a still screen to cost
// nothing turns drawing on change on, then, after each Step:
//
//     if (engine.frames().drewLastFrame()) present the frame;
//     const FrameSchedule next = engine.frames().schedule();
//     if (!next.stepNow) sleep until input or until next.wakeIn game seconds after that Step began;
//     engine.Step(real seconds since the last Step began);   // slept time included, uncapped
//
// Input, a resize or an expose must wake the sleep; a resize or an expose also calls Invalidate.
// Headless runs leave drawing on change off: they step every frame and nothing here changes
// what a frame does.
#pragma once

#include <cstdint>
#include <limits>

namespace cl {

struct FrameSchedule {
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    // Run the next frame at the frame-rate cap: something moves, counts down frame by frame,
    // waits a frame, or changed in the last frame.
    bool stepNow = true;
    // When stepNow is false: game seconds after the last frame's clock at which the next frame
    // is due (a routine's wait ending, a delayed removal, a component's countdown); kNever when
    // only an event can bring a change. The slept time counts as game time, so a wait that ends
    // while the loop sleeps ends on time.
    double wakeIn = kNever;
    // When stepNow: only decorative loops are moving (a pulse, a looping hint), which the loop may
    // draw at FrameDemand::kDecorativeFrameRate instead of its full rate.
    bool decorativeOnly = false;
    // When stepNow: only live particles move (and perhaps decorative loops), which a loop on a
    // software rasteriser may draw at FrameDemand::kParticleFrameRate.
    bool particlesOnly = false;
};

class FrameDemand {
  public:
    // Seconds without input after which endless decorative loops (a pulse, a looping hint) come
    // to rest at the end of their cycle; the next input sets them going again. Only with drawing
    // on change: headless runs never rest anything.
    static constexpr double kRestLoopsAfterSeconds = 20.0;
    // Frames per second that are enough for a slow decorative loop on its own: on a software
    // rasteriser a full-rate pulse would cost more than the rest of the game put together.
    static constexpr int kDecorativeFrameRate = 10;
    // Frames per second that are enough for sparks on their own where every frame's pixels cost
    // the CPU (a software rasteriser): they fade within a second, and the eye follows them at half
    // the full rate as well.
    static constexpr int kParticleFrameRate = 30;

    // Turned on by a loop that sleeps when nothing changes. Off (the default), every frame draws
    // and stepNow stays true.
    void SetDrawOnChange(bool on) { drawOnChange_ = on; }
    bool drawOnChange() const { return drawOnChange_; }
    // Set by a run that never draws (the level simulator's plays), before the first frame:
    // effects that only show may then skip the work of their looks, as long as the game and every
    // draw of the looks source stay as they would be.
    void SetNeverDrawn(bool on) { neverDrawn_ = on; }
    bool neverDrawn() const { return neverDrawn_; }

    // --- Requests, from components during a frame ---
    // The next frame must run: something animates or counts down by itself (an animator, a
    // physics body). Whether it draws still depends on what changed.
    void RequestStep() { stepRequested_ = othersRequested_ = true; }
    // The next frame must run for a decorative loop only (see FrameSchedule::decorativeOnly).
    void RequestDecorativeStep() { decorativeRequested_ = true; }
    // The next frame must run and draw: something the look fingerprint does not see is moving
    // (live particles).
    void RequestDraw() { stepRequested_ = drawRequested_ = othersRequested_ = true; }
    // The next frame must run and draw for live particles (see FrameSchedule::particlesOnly).
    void RequestParticleDraw() { stepRequested_ = drawRequested_ = particlesRequested_ = true; }
    // A frame is due `seconds` of game time from now (a countdown that acts when it runs out).
    void WakeIn(double seconds);

    // --- From the platform layer, between frames ---
    // The window was resized or exposed: the next frame runs and draws even if nothing changed.
    void Invalidate() {
        invalidated_ = true;
        schedule_.stepNow = true;
    }

    // --- Answers ---
    // What the loop should do before the next frame. Valid after a Step.
    const FrameSchedule& schedule() const { return schedule_; }
    // The last Step drew the frame (drawing on change off: every Step draws). A loop presents only
    // a drawn frame.
    bool drewLastFrame() const { return drewLastFrame_; }
    // Endless decorative loops rest now (the player has been idle long enough).
    bool loopsResting() const { return loopsResting_; }
    // The last frame left nothing due: the time until the next frame may have been slept.
    bool leftIdle() const { return leftIdle_; }
    // Frames drawn and frames skipped since the engine started, for benchmarks and tests.
    std::int64_t framesDrawn() const { return framesDrawn_; }
    std::int64_t framesSkipped() const { return framesSkipped_; }

  private:
    friend class Engine;

    // Facts the engine gathers at the end of a frame.
    struct FrameFacts {
        bool inputPendingOrHeld = false;
        bool sceneStructureChanged = false;  // created, removed, (de)activated, started, loaded
        bool tweensRunning = false;          // tweens that end
        bool loopingTweens = false;          // endless decorative loops, not at rest
        bool routineNextFrame = false;
        bool loadPending = false;
        double nextDue = FrameSchedule::kNever;  // game time of the earliest timed wake
    };

    // Engine side: the frame's draw decision, given this frame's look fingerprint.
    bool DecideDraw(std::uint64_t look, bool lookKnown);
    // Engine side: the schedule after the frame, at game time `now`.
    void Settle(const FrameFacts& facts, double now);
    // Engine side: input arrived (or a press is held) at game time `now`.
    void NoteInput(double now);
    void UpdateLoopRest(double now);

    bool drawOnChange_ = false;
    bool neverDrawn_ = false;
    bool stepRequested_ = false;
    bool decorativeRequested_ = false;
    bool drawRequested_ = false;
    bool particlesRequested_ = false;  // RequestParticleDraw
    bool othersRequested_ = false;     // any other request or input
    bool invalidated_ = true;          // the first frame always draws
    bool lookChanged_ = false;
    bool hasLastLook_ = false;
    std::uint64_t lastLook_ = 0;
    double wakeIn_ = FrameSchedule::kNever;  // the earliest WakeIn of this frame
    double lastInput_ = 0.0;
    bool loopsResting_ = false;
    bool drewLastFrame_ = false;
    bool leftIdle_ = false;
    std::int64_t framesDrawn_ = 0;
    std::int64_t framesSkipped_ = 0;
    FrameSchedule schedule_;
};

}  // namespace cl
