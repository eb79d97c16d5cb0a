// SPDX-License-Identifier: MIT
#include "screens/LevelBox.hpp"

#include <iostream>
#include <string>

#include "platform/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace cl {

void LevelBox::SetType(LevelBoxType _type) {
    type = _type;
    const auto index = static_cast<std::size_t>(static_cast<std::int32_t>(_type));
    if (Image* image = gameObject().GetComponent<Image>()) {
        if (index < colors.size()) {
            image->color = colors[index];
        } else {
            // A box set up with too few colours keeps the colour it has rather than reading past
            // the list.
            std::cerr << "chromalift: level box '" << gameObject().name
                      << "' has no colour for kind " << index << "\n";
        }
    }
    if (_type == LevelBoxType::Reward)
        if (GameObject* reward = rewardImage.Get()) reward->SetActive(true);
    if (_type == LevelBoxType::Active)
        if (GameObject* effect = activeEffect.Get()) effect->SetActive(true);
}

void LevelBox::SetLevelText(int _levelID) {
    if (Text* label = levelText.Get()) label->text = std::to_string(_levelID);
}

}  // namespace cl
