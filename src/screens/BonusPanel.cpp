// SPDX-License-Identifier: MIT
#include "screens/BonusPanel.hpp"

#include <cstdint>
#include <glm/glm.hpp>
#include <iostream>
#include <string>

#include "flow/GameManager.hpp"
#include "flow/LevelManager.hpp"
#include "flow/Truncation.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace cl {

// The product is formed in 64 bits before it becomes a double, so the limiting to the int range
// happens once, on the finished value: 3 and 40 give 120.
int BonusProduct(std::int64_t multiplier, std::int64_t amount) {
    // Both come from 32-bit values, so the 64-bit product cannot overflow.
    return TruncateToInt32(static_cast<double>(multiplier * amount));
}

void BonusPanel::Update() {
    if (Text* label = currencyText.Get())
        label->text = std::to_string(BonusProduct(multiplier, currencyCollected));
}

void BonusPanel::CompleteBonus() {
    if (Button* button = nextButton.Get()) {
        if (Image* image = button->gameObject().GetComponent<Image>())
            image->color = glm::vec4(1.0f);
        // Disabled before the routine starts, so a further press of the button cannot credit the
        // extra twice.
        button->interactable = false;
    }
    // Update goes on writing the label, so the multiplier has to stand still from here for the
    // label to agree with the credit worked out next.
    if (Animator* animation = gameObject().GetComponent<Animator>()) animation->SetEnabled(false);
    StartRoutine(BonusCompletion());
}

Routine BonusPanel::BonusCompletion() {
    // Only the part above the collected amount is credited: at multiplier 3 and 40 collected the
    // label reads 120 and the extra is 80. A multiplier of 1 gives 0.
    const int extra = BonusProduct(std::int64_t{multiplier} - 1, currencyCollected);
    const Camera* camera = Camera::main(scene());
    const glm::vec3 at =
        (camera ? camera->transform().position() : glm::vec3(0.0f)) + glm::vec3(0.0f, 0.0f, 10.0f);
    if (GameManager* game = GameManager::instance.Get()) {
        game->CurrencyCollected(static_cast<float>(extra), false, at);
    } else {
        std::cerr << "chromalift: no game manager; the bonus of " << extra << " is not credited\n";
    }
    co_await WaitSeconds(3.0f);
    if (LevelManager* levels = LevelManager::instance.Get()) levels->Restart();
}

}  // namespace cl
