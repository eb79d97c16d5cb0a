// SPDX-License-Identifier: MIT
#include "leaderboard/Item.hpp"

#include "leaderboard/Counter.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace cl {

// Fills one leaderboard row through its refs, each tested first, so a row lacking a part still
// shows the others.
void Item::Initialize(const PlayerInfo& playerInfo, int rank) {
    SetPlayerInfo(playerInfo);
    SetRank(rank);
}

void Item::SetPlayerInfo(const PlayerInfo& playerInfo) {
    // Country serves as the picture name, so it must be one the renderer can find.
    if (Image* image = icon.Get()) image->sprite = playerInfo.Country;
    if (Text* label = username.Get()) label->text = playerInfo.Username;
}

void Item::SetRank(int rank) {
    if (Counter* counter = placeCounter.Get()) counter->SetCountQuiet(rank);
}

void Item::SetIconColor(glm::vec4 color) {
    if (Image* image = icon.Get()) image->color = color;
}

void Item::HideContent() {
    // Only the content object is switched; texts and counter keep their values for ShowContent.
    if (GameObject* shown = content.Get()) shown->SetActive(false);
}

void Item::ShowContent() {
    if (GameObject* shown = content.Get()) shown->SetActive(true);
}

}  // namespace cl
