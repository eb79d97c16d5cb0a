// SPDX-License-Identifier: MIT
#include "levels/BlockType.hpp"

#include <array>

namespace cl {
namespace {

// Goal codes 10..20, offset by 10. Code 19 is a gap in the file format that reads as RED.
constexpr std::array<BlockType, 11> kGoalKinds = {
    BlockType::RAINBOW, BlockType::RED,    BlockType::YELLOW,   BlockType::GREEN,
    BlockType::BLUE,    BlockType::PURPLE, BlockType::TURQUESE, BlockType::PINK,
    BlockType::ORANGE,  BlockType::RED,    BlockType::BOX,
};

// A code's table index is the code minus this value, so reordering kGoalKinds would change what
// existing level codes mean.
constexpr int kFirstGoalCode = 10;
constexpr int kGapGoalCode = 19;

}  // namespace

// Code 14 gives index 4, BLUE. The upper bound follows the table's size: 10 + 11 entries makes 20
// the last code looked up.
BlockType GetBlockType(int id) {
    // Compared before subtracting, so codes near INT_MIN cannot overflow.
    if (id < kFirstGoalCode || id >= kFirstGoalCode + static_cast<int>(kGoalKinds.size())) {
        return BlockType::RED;
    }
    return kGoalKinds[static_cast<std::size_t>(id - kFirstGoalCode)];
}

// Codes 11 and 19 both read as RED, and this check tells them apart: 19 lies inside the table's
// range and has to be excluded by name.
bool IsKnownGoalCode(int id) {
    return id >= kFirstGoalCode && id < kFirstGoalCode + static_cast<int>(kGoalKinds.size()) &&
           id != kGapGoalCode;
}

// The switch has no default, so a compiler can warn when a new kind lacks a name; a number cast
// from outside the enumeration falls through to the end.
const char* BlockTypeName(BlockType type) {
    switch (type) {
        case BlockType::RED:
            return "RED";
        case BlockType::YELLOW:
            return "YELLOW";
        case BlockType::GREEN:
            return "GREEN";
        case BlockType::BLUE:
            return "BLUE";
        case BlockType::PURPLE:
            return "PURPLE";
        case BlockType::TURQUESE:
            return "TURQUESE";
        case BlockType::PINK:
            return "PINK";
        case BlockType::ORANGE:
            return "ORANGE";
        case BlockType::BOX:
            return "BOX";
        case BlockType::BOMB:
            return "BOMB";
        case BlockType::CLEAR:
            return "CLEAR";
        case BlockType::RAINBOW:
            return "RAINBOW";
    }
    return "?";
}

}  // namespace cl
