// SPDX-License-Identifier: MIT
#include "board/ObjectivePanel.hpp"

#include "flow/LevelManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Text.hpp"

namespace cl {

const char* ObjectivePanel::HintFor(int levelNumber) {
    switch (levelNumber) {
        case 1:
            return "Complete your <color=green>goals</color>\nin <color=green>move limit!";
        case 2:
            return "\n\nBlast will explode\n the brown bricks!";
        case 3:
            return "\n\n<color=green>8 or more</color> match\nspawn the bomb!";
        default:
            return nullptr;
    }
}

const char* ObjectivePanel::SecondLineFor(int levelNumber) {
    return levelNumber == 3 ? "Drop a block on a bomb to clear its colour!" : nullptr;
}

void ObjectivePanel::Start() {
    const LevelManager* levels = LevelManager::instance.Get();
    const int level = levels ? levels->levelID : 0;
    Text* label = text.Get();
    if (level <= 0) {
        // Level 0 keeps the text of the scene, standing still.
        if (auto* animation = gameObject().GetComponent<Animator>()) animation->SetEnabled(false);
    } else if (const char* hint = HintFor(level)) {
        if (label) label->text = hint;
    } else if (label) {
        label->gameObject().SetActive(false);
    }
    if (Text* second = secondLine.Get()) {
        const char* line = SecondLineFor(level);
        second->text = line ? line : "";
        second->gameObject().SetActive(line != nullptr);
    }
}

}  // namespace cl
