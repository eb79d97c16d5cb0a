// SPDX-License-Identifier: MIT
#include "board/ObjectiveUIController.hpp"

#include <string>

#include "board/Feedback.hpp"
#include "board/Quest.hpp"
#include "platform/GameObject.hpp"
#include "platform/Tween.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace cl {

// Binds a tile to a goal that Update then polls, so count and check mark follow the goal without
// being notified, while ScaleAnim runs separately on request.
void ObjectiveUIController::Init(Quest* _quest) {
    quest = _quest;
    if (!quest) return;
    for (const BlockTypeSprites& entry : sprites) {
        if (entry.type != quest->type) continue;
        if (Image* icon = image.Get()) icon->sprite = entry.sprite;
        break;
    }
}

void ObjectiveUIController::Update() {
    if (!quest) return;
    Text* label = text.Get();
    if (quest->completed) {
        if (label) label->gameObject().SetActive(false);
        if (GameObject* mark = checkMark.Get()) mark->SetActive(true);
        return;
    }
    // With a target of 10 and 7 counted, this shows 3.
    if (label) label->text = std::to_string(quest->target - quest->current);
}

void ObjectiveUIController::ScaleAnim() {
    PlaySoundIfIdle(&AudioManager::objectiveSound);
    // A second pulse begun mid-swell would take the enlarged scale as its resting size, so the
    // flag stays set until the shrink back has finished.
    if (inAnim) return;
    inAnim = true;
    const glm::vec3 s = transform().localScale;
    Transform* tile = &transform();
    tweens().Scale(*tile, s * 1.3f, 0.1f).OnComplete([this, tile, s] {
        tweens().Scale(*tile, s, 0.1f).OnComplete([this] { inAnim = false; });
    });
}

}  // namespace cl
