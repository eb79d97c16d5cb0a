// RenderStats: what the renderer drew in its last frame, for the benchmarks and the debug tools.
#pragma once

namespace cl {

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int quads = 0;
    int labels = 0;
};

}  // namespace cl
