// SPDX-License-Identifier: MIT
#include "screens/LevelPanelProgressBar.hpp"

#include <limits>

#include "screens/LevelBox.hpp"

namespace cl {

void LevelPanelProgressBar::SetPanel(int _levelID) {
    SetLevelID(_levelID);
    if (LevelBox* current = levelBox1.Get()) current->SetLevelText(_levelID);
    // The next number cannot pass the top of the range.
    const int next = _levelID == std::numeric_limits<int>::max() ? _levelID : _levelID + 1;
    if (LevelBox* following = levelBox2.Get()) following->SetLevelText(next);
    if (LevelBox* current = levelBox1.Get()) current->SetType(LevelBoxType::Active);
}

}  // namespace cl
