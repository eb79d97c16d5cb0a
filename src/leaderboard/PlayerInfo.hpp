// SPDX-License-Identifier: MIT
// PlayerInfo: one row of the leaderboard as the popup shows it: the row's picture and the name.
#pragma once

#include <string>

namespace cl {

struct PlayerInfo {
    // The row's icon by picture name: a country flag for other players, the rank-up or rank-down
    // picture for the player.
    std::string Country;
    std::string Username;
};

}  // namespace cl
