// SPDX-License-Identifier: MIT
#include "screens/LevelPanelBoxes.hpp"

#include <cstdint>

#include "screens/LevelBox.hpp"

namespace cl {

int FirstBoxNumber(int levelID) {
    // The remainder takes the dividend's sign, so level 0 gives -1 and its group starts at 1.
    // Widened so the lowest level numbers cannot overflow.
    const std::int64_t id = levelID;
    return static_cast<int>(id - ((id - 1) % 5));
}

void LevelPanelBoxes::SetPanel(int _levelID) {
    SetLevelID(_levelID);
    std::int64_t n = FirstBoxNumber(_levelID);
    for (const Ref<LevelBox>& ref : levelBoxes) {
        LevelBox* box = ref.Get();
        if (box) {
            box->SetLevelText(static_cast<int>(n));
            if (n == _levelID) box->SetType(LevelBoxType::Active);
            if (n < _levelID) box->SetType(LevelBoxType::Completed);
            if (n % 5 == 0) box->SetType(LevelBoxType::Reward);
        }
        ++n;
    }
}

}  // namespace cl
