// SPDX-License-Identifier: MIT
#include "board/UpgradesInPlay.hpp"

#include <algorithm>
#include <cstddef>

#include "board/GridManager.hpp"
#include "economy/UpgradeManager.hpp"
#include "flow/GameManager.hpp"

namespace cl {

void ApplyUpgradeChange(GridManager& grid, UpgradeType type, int amountBefore, int amountAfter) {
    GameManager* game = GameManager::instance.Get();
    if (!grid.activeLevel || !game || game->finished || game->moveCount > 0) return;
    const Levels::Level& level = *grid.activeLevel;
    if (type == UpgradeType::Count) {
        // A difference, not a reset, so moves granted by other means (the debug menu) stay.
        game->AddMoveLimit(UpgradedMoveLimit(level.move, amountAfter) -
                           UpgradedMoveLimit(level.move, amountBefore));
        return;
    }
    // One goal per order, in order.
    const std::size_t goals = std::min(grid.quests.size(), level.orders.size());
    for (std::size_t k = 0; k < goals; ++k) {
        Quest& quest = *grid.quests[k];
        if (quest.completed) continue;
        const int count = level.orders[k].count;
        quest.target += UpgradedGoalTarget(count, amountAfter) - UpgradedGoalTarget(count, amountBefore);
    }
}

}  // namespace cl
