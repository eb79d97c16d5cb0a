// SPDX-License-Identifier: MIT
#include "screens/LevelPanelText.hpp"

#include <cstdint>
#include <string>

#include "platform/i18n/Language.hpp"
#include "platform/ui/Text.hpp"

namespace cl {

// Turns a zero-based level number into the caption on the panel's label, adding one in 64 bits so
// the largest int cannot overflow.
std::string LevelCaption(int _levelID) {
    return FormatText(Tr("LEVEL %s"), {std::to_string(static_cast<std::int64_t>(_levelID) + 1)});
}

void LevelPanelText::SetPanel(int _levelID) {
    SetLevelID(_levelID);
    if (Text* label = levelText.Get()) label->text = LevelCaption(_levelID);
}

}  // namespace cl
