// SPDX-License-Identifier: MIT
// What a purchase on the start overlay changes on the board already built for this attempt: the
// move limit and the open goals' targets move by the difference the new upgrade amount makes, as
// if the board had been built with it. Once the first move is made nothing changes.
#pragma once

#include "economy/UpgradeType.hpp"

namespace cl {

class GridManager;

void ApplyUpgradeChange(GridManager& grid, UpgradeType type, int amountBefore, int amountAfter);

}  // namespace cl
