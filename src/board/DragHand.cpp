// SPDX-License-Identifier: MIT
#include "board/DragHand.hpp"

#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Tween.hpp"

namespace cl {

bool ShowDragHand(TweenEngine& tweens, Scene& scene, GameObject& hand, const Transform& from,
                  const Transform& to) {
    // Ends the earlier glide before the camera is looked up, so it stops even when the call
    // returns false.
    tweens.Kill(&hand.transform());
    const Camera* camera = Camera::main(scene);
    if (!camera) return false;
    hand.SetActive(true);
    const glm::vec3 start = camera->WorldToScreenPoint(from.position());
    const glm::vec3 end = camera->WorldToScreenPoint(to.position());
    // Only x and y come from the screen points; the hand keeps its own depth.
    const float z = hand.transform().position().z;
    hand.transform().SetPosition(glm::vec3(start.x, start.y, z));
    tweens.Move(hand.transform(), glm::vec3(end.x, end.y, z), 1.6f).SetLoops(-1);
    return true;
}

void HideDragHand(TweenEngine& tweens, GameObject* hand) {
    if (!hand) return;
    // The glide is ended even if the hand is already inactive.
    tweens.Kill(&hand->transform());
    if (hand->activeSelf()) hand->SetActive(false);
}

}  // namespace cl
