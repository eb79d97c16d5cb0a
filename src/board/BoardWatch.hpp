// SPDX-License-Identifier: MIT
// BoardWatch: what an outside observer (the bot, the hint, tests) can tell about the board of the
// loaded play scene without touching it: whether it is settled, and where a block stands on screen.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "levels/BlockType.hpp"

namespace cl {

class Block;
class Engine;
class GridManager;

// The board of the engine's loaded scene, or nullptr (no play scene, or a board that failed to
// build). Valid within the current call.
GridManager* LoadedBoard(Engine& engine);

// True when the board is quiet: no blast run waiting, no goal particle in flight, the refill scan
// idle, and every open cell holding a live block that is not blasting and not moving.
bool BoardSettled(Engine& engine);

// Where the block stands on the screen, in viewport pixels from the lower left.
glm::vec2 ScreenPointOf(Engine& engine, const Block& block);

// The board as text, a row a line: a block's kind letter (R Y G B P T K O, X brick, o bomb, @
// primed bomb; lower case in a picker cell), '.' an open cell without a live block, '#' a closed
// cell. What replays and tests compare.
std::string BoardText(const GridManager& board);
char BoardKindLetter(BlockType type);

}  // namespace cl
