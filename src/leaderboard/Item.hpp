// SPDX-License-Identifier: MIT
// Item: one row of the leaderboard list (or the player's floating row): a picture, a name and a
// place counter, with content that can be hidden while the row keeps its place.
#pragma once

#include <glm/glm.hpp>

#include "leaderboard/PlayerInfo.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Counter;
class Image;
class Text;

class Item : public Component {
  public:
    Ref<GameObject> content;  // what the row shows; hidden, the row stays an empty slot
    Ref<Image> icon;
    Ref<Text> username;
    Ref<Counter> placeCounter;

    // SetPlayerInfo, then SetRank.
    void Initialize(const PlayerInfo& playerInfo, int rank);
    // The icon shows the row's picture and the label its name.
    void SetPlayerInfo(const PlayerInfo& playerInfo);
    // The place shows rank at once, without a count.
    void SetRank(int rank);
    // Tints the icon (RGBA, 0 to 1).
    void SetIconColor(glm::vec4 color);
    void HideContent();
    void ShowContent();
};

}  // namespace cl
