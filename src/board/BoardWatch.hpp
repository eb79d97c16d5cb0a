// SPDX-License-Identifier: MIT
// BoardWatch: what an outside observer (the bot, the hint, tests) can tell about the board of the
// loaded play scene without touching it: whether it is settled, and where a block stands on screen.
#pragma once

#include <glm/glm.hpp>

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

}  // namespace cl
