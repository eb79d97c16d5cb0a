// SPDX-License-Identifier: MIT
// InputField: a one-line text input of the editor's screen (a grid size), held as the text typed
// so far. The window's controls show and edit it; operations read it when they run.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "platform/Component.hpp"

namespace cl {

class InputField : public Component {
  public:
    InputField() = default;
    explicit InputField(std::string initial) : text(std::move(initial)) {}

    std::string text;
    // Longest text the controls let the designer type, in bytes.
    std::size_t characterLimit = 6;
};

}  // namespace cl
