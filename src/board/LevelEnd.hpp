// SPDX-License-Identifier: MIT
// LevelEnd: the one rule for how a level ends. The board asks it at the moments an end can come,
// and it calls GameManager::EndGame, which acts once per level.
//   Win: every goal is met (also with no goals). Asked every frame by the board tick.
//   Loss: the moves are used up and the board has come to rest: a blast run found nothing to
//   blast, or the last goal particle in flight has landed and gone, and no particle still flies
//   (it may carry the credit that wins). Goals met at such a moment still win.
#pragma once

#include <memory>
#include <vector>

namespace cl {

class Quest;

enum class EndMoment {
    Tick,              // the board's frame tick
    EmptyBlastRun,     // a blast run found nothing to blast
    LastParticleGone,  // the last goal particle in flight was removed
};

// Decides at `moment`; `playerLevel` (the level number) picks the win screen: the leaderboard
// from level 3 on, the score block before.
void DecideLevelEnd(EndMoment moment, const std::vector<std::unique_ptr<Quest>>& quests,
                    int particlesInFlight, int playerLevel);

}  // namespace cl
