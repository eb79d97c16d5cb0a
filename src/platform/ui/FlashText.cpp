// SPDX-License-Identifier: MIT
#include "platform/ui/FlashText.hpp"

#include <utility>

#include "platform/GameObject.hpp"
#include "platform/ui/Text.hpp"

namespace cl {

void FlashText::Show(std::string text, float holdSeconds) {
    if (Text* shown = label.Get()) shown->text = std::move(text);
    if (GameObject* shown = body.Get()) shown->SetActive(true);
    // The wait is a routine of this object, so the frame loop wakes for the hide.
    StartRoutine(HideLater(++shown_, holdSeconds > 0.0f ? holdSeconds : seconds));
}

bool FlashText::showing() const {
    const GameObject* shown = body.Get();
    return shown && shown->activeSelf();
}

std::string FlashText::shownText() const {
    const Text* shown = label.Get();
    return showing() && shown ? shown->text : std::string();
}

Routine FlashText::HideLater(int shown, float holdSeconds) {
    co_await WaitSeconds(holdSeconds);
    if (shown != shown_) co_return;
    if (GameObject* object = body.Get()) object->SetActive(false);
}

}  // namespace cl
