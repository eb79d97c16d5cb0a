// SPDX-License-Identifier: MIT
// FrameRenderer: draws a frame of the scene. The window layer installs one in the engine;
// headless runs have none.
#pragma once

namespace cl {

class Scene;

class FrameRenderer {
  public:
    virtual ~FrameRenderer() = default;
    virtual void Render(Scene& scene) = 0;
};

}  // namespace cl
