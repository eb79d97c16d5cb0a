// SPDX-License-Identifier: MIT
// AlreadyRunningNotice: the screen a second window shows when another running copy of the game
// is the writer of the same progress. It says so, with the level and coins that copy plays on,
// and offers to quit; the player may also play on here, knowing that nothing here is saved.
#pragma once

#include <string>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Button;
class GameObject;
class Store;
class Text;

// What the screen says, for the progress in `store` as it was read.
std::string AlreadyRunningText(Store& store);

class AlreadyRunningNotice : public Component {
  public:
    Ref<GameObject> screen;  // hidden unless the progress is another copy's
    Ref<Text> message;
    Ref<Button> quitButton;  // ends this copy
    Ref<Button> playButton;  // plays on without saving

    void Quit();
    void PlayOn();

  protected:
    void Start() override;  // shows the screen once per run, at the first level's load
};

}  // namespace cl
