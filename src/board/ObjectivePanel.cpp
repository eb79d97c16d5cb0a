// SPDX-License-Identifier: MIT
#include "board/ObjectivePanel.hpp"

#include "flow/LevelManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/i18n/Language.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Text.hpp"

namespace cl {

// Picks the tutorial text from the level number and applies it once, in Start. The two lookup
// functions return TrMark strings or nullptr, and Start passes them through Tr as it fills the
// labels. The hint and the second line are settled independently, so either label may be absent.
const char* ObjectivePanel::HintFor(int levelNumber) {
    switch (levelNumber) {
        case 1:
            return TrMark("Complete your <color=green>goals</color>\nin <color=green>move limit!");
        case 2:
            return TrMark("\n\nBlast will explode\n the brown bricks!");
        case 3:
            return TrMark("\n\n<color=green>8 or more</color> match\nspawn the bomb!");
        default:
            return nullptr;
    }
}

const char* ObjectivePanel::SecondLineFor(int levelNumber) {
    return levelNumber == 3 ? TrMark("Drop a block on a bomb to clear its colour!") : nullptr;
}

// Without a LevelManager the level counts as 0, which leaves the hint label untouched.
void ObjectivePanel::Start() {
    const LevelManager* levels = LevelManager::instance.Get();
    const int level = levels ? levels->levelID : 0;
    Text* label = text.Get();
    if (level <= 0) {
        // Level 0 keeps the text of the scene, standing still.
        if (auto* animation = gameObject().GetComponent<Animator>()) animation->SetEnabled(false);
    } else if (const char* hint = HintFor(level)) {
        if (label) label->text = Tr(hint);
    } else if (label) {
        // Levels without a hint, such as 4, hide the label's whole object.
        label->gameObject().SetActive(false);
    }
    // This stands outside the level branches, so the second line is also emptied and hidden at
    // level 0.
    if (Text* second = secondLine.Get()) {
        const char* line = SecondLineFor(level);
        second->text = line ? Tr(line) : "";
        second->gameObject().SetActive(line != nullptr);
    }
}

}  // namespace cl
