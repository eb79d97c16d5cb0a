// SPDX-License-Identifier: MIT
#include "board/LevelEnd.hpp"

#include <algorithm>

#include "board/Quest.hpp"
#include "flow/GameManager.hpp"

namespace cl {

void DecideLevelEnd(EndMoment moment, const std::vector<std::unique_ptr<Quest>>& quests,
                    int particlesInFlight, int playerLevel) {
    GameManager* game = GameManager::instance.Get();
    if (!game) return;
    const bool allMet = std::all_of(quests.begin(), quests.end(),
                                    [](const std::unique_ptr<Quest>& q) { return q->completed; });
    if (allMet) {
        game->EndGame(true, playerLevel > 2 ? ScorePanel::Leaderboard : ScorePanel::Basic);
        return;
    }
    if (moment == EndMoment::Tick) return;
    if (!game->CanMove() && particlesInFlight == 0) game->EndGame(false, ScorePanel::Basic);
}

}  // namespace cl
