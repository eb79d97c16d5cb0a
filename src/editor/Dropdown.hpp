// SPDX-License-Identifier: MIT
// Dropdown: a choice list of the editor's screen, held as its options and the chosen one. The
// window's controls show it and choose; the scene set-up binds what a choice runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.hpp"

namespace cl {

class Dropdown : public Component {
  public:
    std::vector<std::string> options;

    // The chosen option's index; 0 when there are no options.
    int value() const { return value_; }
    // The chosen option's text, as the closed list shows it; empty without options.
    const std::string& captionText() const { return caption_; }

    void ClearOptions() { options.clear(); }
    void AddOption(std::string option) { options.push_back(std::move(option)); }

    // Chooses an option as the designer does: listeners run when the choice changes. An index
    // out of range is ignored (returns false).
    bool Choose(int index);
    // Chooses without running listeners (a list refilled by code), clamped into range.
    void SetValueWithoutNotify(int index);
    // Brings the shown caption in line with the options and the choice.
    void RefreshShownValue();

    // Runs with the new index whenever a choice changes it. Bound by the scene set-up.
    void AddListener(std::function<void(int)> listener) {
        listeners_.push_back(std::move(listener));
    }

  private:
    int value_ = 0;
    std::string caption_;
    std::vector<std::function<void(int)>> listeners_;
};

}  // namespace cl
