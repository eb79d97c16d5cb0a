// SPDX-License-Identifier: MIT
#include "screens/LevelPanelText.hpp"

#include <cstdint>
#include <string>

#include "platform/ui/Text.hpp"

namespace cl {

void LevelPanelText::SetPanel(int _levelID) {
    SetLevelID(_levelID);
    if (Text* label = levelText.Get())
        label->text = "LEVEL " + std::to_string(static_cast<std::int64_t>(_levelID) + 1);
}

}  // namespace cl
