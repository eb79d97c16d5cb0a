// SPDX-License-Identifier: MIT
#include "board/Quest.hpp"

#include "board/Feedback.hpp"
#include "board/ObjectiveUIController.hpp"

namespace cl {

void Quest::Collected() {
    current += 1;
    if (current >= target) {
        // Completion can be reached again by later credits, so the flag is tested before it is
        // set; otherwise each extra credit would ask for the sound again.
        if (!completed) PlaySoundIfIdle(&AudioManager::goalMetSound);
        completed = true;
        return;
    }
    if (completed) return;
    GameObject* tile = questTracker.Get();
    if (!tile) return;
    PlayLightImpact(tile->engine());
    if (auto* ui = tile->GetComponent<ObjectiveUIController>()) ui->ScaleAnim();
}

}  // namespace cl
