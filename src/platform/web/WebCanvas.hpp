// SPDX-License-Identifier: MIT
// WebCanvas: the page's canvas and its WebGL 2 context (OpenGL ES 3.0 to the renderer), with the
// portrait viewport inside it (the canvas's own shape from 9:22 to 3:4). The canvas fills the
// page's safe area (clear of a notch and a home bar). Its drawing buffer follows resizes and
// orientation changes: on a phone's page (touch first, narrower than 600 CSS pixels held
// upright) the game's screen is 720 pixels wide and as high as the page's proportion makes it, as
// the game is drawn on phones; elsewhere the canvas's CSS size times the device pixel ratio, so
// it is drawn sharp.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <ostream>
#include <string>

#include "platform/render/FrameKeeping.hpp"
#include "platform/render/ViewportLayout.hpp"

namespace cl {

class WebCanvas {
  public:
    // Creates the context on the canvas found by selector ("#canvas") and loads the GL entry
    // points. On failure says why on err and returns nullptr.
    static std::unique_ptr<WebCanvas> Open(const std::string& selector, std::ostream& err);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Pages whose shorter side is below this (CSS pixels) on a touch-first device are a phone's,
    // which draws the game's screen this many pixels wide.
    static constexpr double kPhoneWidthLimit = 600.0;
    static constexpr double kPhoneScreenWidth = 720.0;
    // The drawing buffer's size for a canvas of css pixels at pixelRatio device pixels each.
    static glm::ivec2 BackingSize(glm::dvec2 css, double pixelRatio, bool touchFirst);

    // Where the viewport lies now; the reference stays valid (the renderer keeps it).
    const ViewportLayout& layout() const { return layout_; }
    // The canvas's top-left corner on the page (CSS pixels): page points minus this are the
    // layout's window points.
    glm::vec2 pageOffset() const { return pageOffset_; }
    // The drawing buffer's size now.
    glm::ivec2 backingSize() const { return pixels_; }
    // Where the browser draws on the CPU, the drawing buffer is kept from frame to frame (the page
    // composites it as it stands), so a frame that changes a small part of the screen (the start
    // overlay's pulse) is drawn only there. Given to the renderer; forgotten whenever the buffer
    // is made anew.
    FrameKeeping& keeping() { return keeping_; }
    // After each frame: what the renderer drew is on the page, and stays in the buffer.
    void Shown() { keeping_.Shown(); }
    // Re-reads the canvas's CSS size and the device pixel ratio and resizes the drawing buffer to
    // match. Returns whether anything changed (the next frame must be drawn).
    bool Refresh();

    // The browser took the GPU away (lost) and gave it back (restored: the context is current
    // again and holds nothing; everything drawn with must be made anew). Called from the page's
    // events, between frames.
    void SetLossHooks(std::function<void()> lost, std::function<void()> restored);
    bool contextLost() const { return lost_; }
    // The page's events, public for the C callbacks.
    void Lost();
    void Restored();

  private:
    WebCanvas(std::string selector, int context);

    std::string selector_;
    int context_;
    glm::ivec2 cssSize_{0};
    glm::ivec2 pixels_{0};
    glm::vec2 pageOffset_{0.0f};
    ViewportLayout layout_;
    FrameKeeping keeping_;
    bool lost_ = false;
    std::function<void()> onLost_;
    std::function<void()> onRestored_;
};

}  // namespace cl
