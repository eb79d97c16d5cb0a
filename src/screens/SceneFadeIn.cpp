// SPDX-License-Identifier: MIT
#include "screens/SceneFadeIn.hpp"

#include "platform/Engine.hpp"
#include "platform/FrameTime.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Image.hpp"

namespace cl {

void SceneFadeIn::Awake() {
    if (engine().sceneLoads() <= 1) gameObject().SetActive(false);
}

void SceneFadeIn::Update() {
    shown_ += frameTime().deltaTime;
    Image* cover = gameObject().GetComponent<Image>();
    if (!cover || shown_ >= kSeconds) {
        gameObject().SetActive(false);
        return;
    }
    // Eases out: most of the new level shows early, the last of the cover melts slowly.
    const float left = 1.0f - shown_ / kSeconds;
    cover->color.a = left * left;
}

}  // namespace cl
