// SPDX-License-Identifier: MIT
// ScorePanel: which score screen a won level shows.
#pragma once

#include <cstdint>

namespace cl {

enum class ScorePanel : std::int32_t { Basic = 0, Leaderboard = 1, Bonus = 2 };

}  // namespace cl
