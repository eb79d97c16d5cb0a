// SPDX-License-Identifier: MIT
#include "screens/CurrencyUIEffect.hpp"

#include <memory>
#include <optional>

#include "platform/Display.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Tween.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace cl {

glm::vec2 CurrencyEffectTarget(int screenWidth, int screenHeight) {
    return glm::vec2(static_cast<float>(screenWidth / 2 - 128),
                     static_cast<float>(screenHeight / 2 - 164));
}

void CurrencyUIEffect::SlideToCurrencyTextAnim() {
    GameObject& self = gameObject();
    TweenEngine& tweens = this->tweens();
    if (RectTransform* rect = self.GetComponent<RectTransform>()) {
        const Display& display = this->display();
        const glm::vec2 to = CurrencyEffectTarget(display.screenWidth(), display.screenHeight());
        // The start is read when the flight first advances: the maker places the coin right
        // after it wakes, and the flight must begin where it was placed.
        auto from = std::make_shared<std::optional<glm::vec2>>();
        tweens
            .Value(self, rect, glm::vec4(0.0f), glm::vec4(1.0f), 1.0f,
                   [rect, from, to](const glm::vec4& progress) {
                       if (!*from) *from = rect->anchoredPosition();
                       // The end lands exactly on the target, whatever the rounding on the way.
                       const float p = progress.x;
                       rect->SetAnchoredPosition(p >= 1.0f ? to : **from + (to - **from) * p);
                   })
            .SetEase(Ease::InOutSine)
            .OnComplete([&self] { self.scene().Destroy(self); });
    } else {
        // Not a screen element: nothing to fly, so do not linger either.
        self.scene().Destroy(self, 1.0f);
    }
    if (Image* image = self.GetComponentInChildren<Image>()) {
        tweens
            .Value(self, &image->color, image->color, glm::vec4(0.0f), 0.99f,
                   [image](const glm::vec4& color) { image->color = color; })
            .SetEase(Ease::InOutQuint);
    }
}

}  // namespace cl
