// SPDX-License-Identifier: MIT
// SavedProgressNotice: tells the player, once, in the window, when the store could not keep their
// progress as it was: the unusable file was kept aside under another name (a fresh start
// begins), or changes cannot be saved this session. The store reports it; this only shows it.
#pragma once

#include <string>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Store.hpp"

namespace cl {

class FlashText;

// The sentence for what the store reports; empty when it reports nothing.
std::string SavedProgressText(const Store::Trouble& trouble);

class SavedProgressNotice : public Component {
  public:
    static constexpr float kSeconds = 8.0f;
    Ref<FlashText> notice;

  protected:
    // A report the player has not been told yet shows now (the first frame, or mid-session
    // when a save fails).
    void Update() override;
};

}  // namespace cl
