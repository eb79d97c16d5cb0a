// SPDX-License-Identifier: MIT
// WebLoop: the game's frame loop in the browser, on the page's animation frames
// (emscripten_set_main_loop). Each animation frame it follows the canvas's size and pixel ratio
// and steps the engine by the real time since the last frame began; the browser shows what was
// drawn when the callback returns. With nothing to change on screen the engine says so
// (FrameDemand), and the loop stops asking for animation frames until input, a resize or the
// next scheduled wake, so a still page costs nothing. It never ends: the page owns the game.
#pragma once

#include <functional>
#include <utility>

namespace cl {

class Engine;
class WebCanvas;
class WebInput;

class WebLoop {
  public:
    WebLoop(Engine& engine, WebCanvas& canvas, WebInput& input);

    // Hands the loop to the browser; returns at once (the page keeps running the frames).
    void Start();
    // One animation frame (the browser's callback).
    void Frame();
    // Something happened between frames (input, a resize, the page shown again): frames run
    // again from the next animation frame.
    void Wake();

    // The page was hidden (true) or shown again (false). A hidden page also calls off a hold.
    void SetHiddenHook(std::function<void(bool)> hook) { onHidden_ = std::move(hook); }
    void Hidden(bool hidden);

    // Frames stepped since the start, and whether the loop is sleeping now.
    long framesStepped() const { return framesStepped_; }
    bool sleeping() const { return sleeping_; }

  private:
    void Sleep();

    Engine* engine_;
    WebCanvas* canvas_;
    WebInput* input_;
    double lastFrameBegan_ = -1.0;
    long framesStepped_ = 0;
    bool sleeping_ = false;
    long wakeTimer_ = 0;
    std::function<void(bool)> onHidden_;
};

// The canvas's side of the game's Display: the screen is the canvas's portrait viewport, and a
// resolution request leaves the canvas as the page lays it out (as the desktop window does).
void BindCanvasDisplay(Engine& engine, const WebCanvas& canvas);
void SyncCanvasScreenSize(Engine& engine, const WebCanvas& canvas);

}  // namespace cl
