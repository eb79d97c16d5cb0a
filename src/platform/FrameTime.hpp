// SPDX-License-Identifier: MIT
// FrameTime: the game clock as the frame loop advances it. Game code reads time only from here
// (or from the dt it is handed), never from a wall clock.
#pragma once

#include <cstdint>

namespace cl {

struct FrameTime {
    // Longest step a frame may take: a hitch must not run a whole cascade in one frame.
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    double time = 0.0;            // game seconds since the engine started, including this frame
    float deltaTime = 0.0f;       // seconds of the current frame (capped)
    std::int64_t frameCount = 0;  // frames begun so far; the current frame's number
};

}  // namespace cl
