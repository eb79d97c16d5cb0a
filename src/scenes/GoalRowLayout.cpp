// SPDX-License-Identifier: MIT
#include "scenes/GoalRowLayout.hpp"

#include "board/ObjectiveUIController.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace cl {

// Counts the goal tiles, hides the card when there are none and centres the badge alone; otherwise
// it centres card, gap and badge as one group about x = 0. Positions come from the tile count and
// settings, never from earlier positions, so repeated calls don't drift. An unset reference leaves
// everything untouched.
void GoalRowLayout::Arrange() {
    RectTransform* row = goals.Get();
    RectTransform* back = card.Get();
    RectTransform* moves = badge.Get();
    if (!row || !back || !moves) return;
    int tiles = 0;
    for (int i = 0; i < row->transform().childCount(); ++i)
        if (row->transform().GetChild(i)->gameObject().GetComponent<ObjectiveUIController>())
            ++tiles;
    const float badgeWidth = moves->sizeDelta().x;
    back->gameObject().SetActive(tiles > 0);
    if (tiles == 0) {
        moves->SetAnchoredPosition(glm::vec2(0.0f, y));
        return;
    }
    // The tiles span from the first slot to the last used one, in the row's own units.
    const float spanCentre = firstSlotX + slotSpacing * 0.5f * static_cast<float>(tiles - 1);
    // With three tiles, scale 1 and a badge 100 wide, the card is 204, the total 320, the card's
    // centre -58, the row's x 22 and the badge's 110.
    const float cardWidth = (slotSpacing * static_cast<float>(tiles - 1) + 2.0f * margin) * scale;
    const float total = cardWidth + gap + badgeWidth;
    const float cardCentre = -total * 0.5f + cardWidth * 0.5f;
    back->SetSizeDelta(glm::vec2(cardWidth, back->sizeDelta().y));
    back->SetAnchoredPosition(glm::vec2(cardCentre, y));
    row->SetAnchoredPosition(glm::vec2(cardCentre - spanCentre * scale, y));
    moves->SetAnchoredPosition(glm::vec2(total * 0.5f - badgeWidth * 0.5f, y));
}

}  // namespace cl
