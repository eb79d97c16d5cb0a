// SPDX-License-Identifier: MIT
// BlocksPointer: marks a screen element as stopping every press on its rectangle, so nothing below
// it (the world's objects, other elements) is pressed: full-screen panels, hidden corners.
#pragma once

#include "platform/Component.hpp"
#include "platform/PointerInput.hpp"

namespace cl {

class BlocksPointer : public Component, public PressTarget {
  public:
    bool takesPress() const override { return true; }
};

}  // namespace cl
