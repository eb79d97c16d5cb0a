// WebLoop: the game's frame loop in the browser, on the page's animation frames
// (emscripten_set_main_loop). Each animation frame it follows the canvas's size and pixel ratio
// and steps the engine by the real time since the last frame (the engine caps long steps); the
// browser shows what was drawn when the callback returns. It never ends: the page owns the game.
#pragma once

namespace cl {

class Engine;
class WebCanvas;
class WebInput;

class WebLoop {
  public:
    WebLoop(Engine& engine, WebCanvas& canvas, WebInput& input);

    // Hands the loop to the browser; returns at once (the page keeps running the frames).
    void Start();
    // One animation frame (the browser's callback, and a seam for a page that steps by hand).
    void Frame();

    long framesDrawn() const { return framesDrawn_; }

  private:
    Engine* engine_;
    WebCanvas* canvas_;
    WebInput* input_;
    double lastTime_ = -1.0;
    long framesDrawn_ = 0;
};

// The canvas's side of the game's Display: the screen is the canvas's 9:16 viewport, and a
// resolution request leaves the canvas as the page lays it out (as the desktop window does).
void BindCanvasDisplay(Engine& engine, const WebCanvas& canvas);
void SyncCanvasScreenSize(Engine& engine, const WebCanvas& canvas);

}  // namespace cl
