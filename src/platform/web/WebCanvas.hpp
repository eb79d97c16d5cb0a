// SPDX-License-Identifier: MIT
// WebCanvas: the page's canvas and its WebGL 2 context (OpenGL ES 3.0 to the renderer), with the
// letterboxed 9:16 viewport inside it. The drawing buffer follows the canvas's CSS size times the
// device pixel ratio, so the game is drawn sharp on high-DPI phones and follows resizes and
// orientation changes.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <ostream>
#include <string>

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

    // Where the viewport lies now; the reference stays valid (the renderer keeps it).
    const ViewportLayout& layout() const { return layout_; }
    // Re-reads the canvas's CSS size and the device pixel ratio and resizes the drawing buffer to
    // match. Returns whether anything changed (the next frame must be drawn).
    bool Refresh();

  private:
    WebCanvas(std::string selector, int context);

    std::string selector_;
    int context_;
    glm::ivec2 cssSize_{0};
    glm::ivec2 pixels_{0};
    ViewportLayout layout_;
};

}  // namespace cl
