// SPDX-License-Identifier: MIT
// BlockType: the kinds of block a board cell can hold, and the goal codes of the level file that
// name them. The eight colours, in value order, form the colour list that levels draw from.
// The names are the game's own and stay as they are: TURQUESE is spelt so, BOX is a brick, and
// RAINBOW has two meanings: passed to Block::Init it asks for a random colour, and as a goal's
// kind it means "any": every blasted block counts for that goal, bricks and bombs included.
#pragma once

#include <cstdint>

namespace cl {

enum class BlockType : std::int32_t {
    RED = 0,
    YELLOW = 1,
    GREEN = 2,
    BLUE = 3,
    PURPLE = 4,
    TURQUESE = 5,
    PINK = 6,
    ORANGE = 7,
    BOX = 8,   // a brick: no colour, shatters when destroyed
    BOMB = 9,  // a bomb; a block turned into one keeps its former kind as oldType
    // No kind: a block's oldType until it becomes a bomb.
    CLEAR = 10,
    // As Block::Init's argument: a random colour of the level. As a goal kind ("any" in the
    // simulator's reports): every blasted block counts.
    RAINBOW = 11,
};

// How many colours the colour list holds; a level's typeCount lies in 1..kColourCount.
inline constexpr int kColourCount = 8;

// The goal kind of goal code id (an Order's type): 10 is RAINBOW, 11 to 18 the colours RED to
// ORANGE, 20 BOX. Any other code, 19 included, gives RED.
BlockType GetBlockType(int id);

// True when id is one of the codes GetBlockType maps on purpose, so that tools can warn about a
// code that only reads as RED by default.
bool IsKnownGoalCode(int id);

// The upper-case name of a kind ("RED", "BOX"), for messages; "?" outside the enumeration.
const char* BlockTypeName(BlockType type);

}  // namespace cl
