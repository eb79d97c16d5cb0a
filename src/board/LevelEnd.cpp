// SPDX-License-Identifier: MIT
#include "board/LevelEnd.hpp"

#include <algorithm>

#include "board/Quest.hpp"
#include "board/rules/LevelEndRule.hpp"
#include "flow/GameManager.hpp"

namespace cl {
namespace {
// A win shows the leaderboard from this player level number on, the score block before.
constexpr int kFirstLeaderboardLevel = 3;
}  // namespace

// Gathers the live facts, lets rules::DecideOutcome judge them and turns the verdict into at most
// one EndGame call. Without a GameManager nothing is decided.
void DecideLevelEnd(EndMoment moment, const std::vector<std::unique_ptr<Quest>>& quests,
                    int particlesInFlight, int playerLevel) {
    GameManager* game = GameManager::instance.Get();
    if (!game) return;
    // all_of is true for an empty list, so a level with no goals counts as met.
    const bool allMet = std::all_of(quests.begin(), quests.end(),
                                    [](const std::unique_ptr<Quest>& q) { return q->completed; });
    // Tick passes false here, the other two moments true.
    switch (rules::DecideOutcome(allMet, moment != EndMoment::Tick, game->CanMove(),
                                 particlesInFlight)) {
        case rules::LevelOutcome::Won:
            // A win on level 2 shows Basic, on level 3 Leaderboard.
            game->EndGame(true, playerLevel >= kFirstLeaderboardLevel ? ScorePanel::Leaderboard
                                                                      : ScorePanel::Basic);
            return;
        case rules::LevelOutcome::Lost:
            game->EndGame(false, ScorePanel::Basic);
            return;
        case rules::LevelOutcome::Playing:
            return;
    }
}

}  // namespace cl
