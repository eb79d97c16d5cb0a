// SPDX-License-Identifier: MIT
#include "screens/StarRating.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/ui/Image.hpp"

namespace cl {

// Scores a win by the share of moves left and colours that many star images, counting from the
// left.
int StarsForMoves(int moveCount, int moveLimit) {
    if (moveLimit <= 0) return 1;
    const std::int64_t left = std::max<std::int64_t>(static_cast<std::int64_t>(moveLimit) - moveCount, 0);
    // Products of whole numbers avoid rounding: of 20 moves, 10 left give three stars, 4 give two,
    // 3 give one.
    if (left * 2 >= moveLimit) return 3;
    if (left * 5 >= moveLimit) return 2;
    return 1;
}

void StarRating::Light(int count) {
    lit_ = std::clamp(count, 0, static_cast<int>(stars.size()));
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (Image* star = stars[i].Get())
            star->color = static_cast<int>(i) < lit_ ? litColor : unlitColor;
}

}  // namespace cl
