// SPDX-License-Identifier: MIT
// RenderStats: what the renderer drew in its last frame, for the benchmarks and the debug tools.
#pragma once

namespace cl {

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int quads = 0;
    int labels = 0;
    // Pixels of the drawable drawn: the whole viewport's, or fewer when only the part that
    // changed over a kept frame was drawn (none when nothing changed).
    int drawnPixels = 0;
};

}  // namespace cl
