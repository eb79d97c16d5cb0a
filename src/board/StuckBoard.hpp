// SPDX-License-Identifier: MIT
// StuckBoard: tells a settled board on which no move can ever be made (no picker cell, or no
// picker block that may be dropped anywhere), so a bot's attempt there ends at once instead of
// waiting for a level end that cannot come.
#pragma once

#include <optional>
#include <string>

namespace cl {

class GridManager;

// Why no move can ever be made on the board, as a short phrase ("the board has no picker cell"),
// or nullopt when a move exists. Only meaningful on a settled board: with nothing falling or
// blasting, and no move to make, nothing on it can change again.
std::optional<std::string> WhyNoMoveIsPossible(GridManager& board);

}  // namespace cl
