// SPDX-License-Identifier: MIT
// MoveReport: for the per-move measurement of scripts/bench-compare.sh. With
// CHROMALIFT_REPORT_MOVE set, the windowed game says on stderr, once the start overlay is gone and
// the board has settled, the move the bot would make there, as window points to drag between.
#pragma once

#include <ostream>

namespace cl {

class Engine;
class ViewportLayout;

class MoveReport {
  public:
    // Whether the measurement asked for it.
    static bool Wanted();
    // After a frame: reports the move once, when there is one to make.
    void AfterFrame(Engine& engine, const ViewportLayout& layout, std::ostream& err);

  private:
    bool reported_ = false;
};

}  // namespace cl
