// SPDX-License-Identifier: MIT
// BlockTypeSprites and BlockTypeGradients: the look of each goal kind, as a tile's icon and as
// the colours a goal particle trails over its lifetime.
#pragma once

#include <string>

#include "levels/BlockType.hpp"
#include "platform/ColorGradient.hpp"

namespace cl {

struct BlockTypeSprites {
    BlockType type = BlockType::RED;
    std::string sprite;  // picture name of the icon
};

struct BlockTypeGradients {
    BlockType type = BlockType::RED;
    ColorGradient gradient;
};

}  // namespace cl
