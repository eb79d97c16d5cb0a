// SPDX-License-Identifier: MIT
// DragHand: the screen picture of a hand that shows the player one drag, from a block to a
// board cell, over and over. The first tutorial shows it; the end of a level hides it.
#pragma once

namespace cl {

class GameObject;
class Scene;
class Transform;
class TweenEngine;

// Shows `hand` gliding from the screen point of `from` to that of `to`, looping until hidden; a
// glide shown before is replaced, never run beside the new one. False (and nothing shown)
// without a main camera to place it by.
bool ShowDragHand(TweenEngine& tweens, Scene& scene, GameObject& hand, const Transform& from,
                  const Transform& to);

// Hides the hand and ends its glide (a hidden loop would keep the screen waking for nothing);
// an absent hand is fine.
void HideDragHand(TweenEngine& tweens, GameObject* hand);

}  // namespace cl
