// SPDX-License-Identifier: MIT
// LevelLoadFailure: the screen shown instead of an empty board when the level file cannot give
// the board its level: what is wrong, which file, and a Quit button. The game then ends with a
// non-zero exit status, however the player closes it.
#pragma once

#include <string>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/i18n/Language.hpp"

namespace cl {

class Button;
class GameObject;
class Text;

// Text broken into lines of at most maxChars where it can be: at spaces, and inside a long word
// (a file path) after a '/'. Existing line breaks stay.
std::string WrapLines(const std::string& text, std::size_t maxChars);

class LevelLoadFailure : public Component {
  public:
    static constexpr int kExitStatus = 1;
    static constexpr std::size_t kLineChars = 44;  // what the message label holds across
    // The reason when the level file read but gave no level.
    static constexpr const char* kNoLevelText = TrMark("No level to play");

    Ref<GameObject> screen;  // hidden until a failure; covers everything under it
    Ref<Text> message;       // the reason, naming the file
    Ref<Button> quitButton;  // ends the game

    // Shows the screen with the reason and marks the run as failed.
    void Show(const std::string& reason);
    // The Quit button's press.
    void Quit();

  protected:
    void Start() override;  // after the board's start-up: shows the failure if there was one
};

}  // namespace cl
