// SPDX-License-Identifier: MIT
#include "board/KindGlyph.hpp"

#include "board/Block.hpp"
#include "board/ObjectiveUIController.hpp"
#include "board/Quest.hpp"
#include "flow/IconPanel.hpp"
#include "platform/GameObject.hpp"
#include "platform/Renderers.hpp"
#include "platform/ui/Image.hpp"

namespace cl {

// Keeps a glyph in step with the colour of a block or goal tile. Each Refresh works out the wanted
// picture name from the settings switch and the kind, then writes only what differs. An empty name
// means no glyph, whether the switch is off, nothing is marked or the kind has none.
std::string KindGlyphPicture(BlockType kind) {
    switch (kind) {
        case BlockType::RED:
            return "glyph-red";
        case BlockType::YELLOW:
            return "glyph-yellow";
        case BlockType::GREEN:
            return "glyph-green";
        case BlockType::BLUE:
            return "glyph-blue";
        case BlockType::PURPLE:
            return "glyph-purple";
        case BlockType::TURQUESE:
            return "glyph-turquoise";
        case BlockType::PINK:
            return "glyph-pink";
        case BlockType::ORANGE:
            return "glyph-orange";
        default:
            return "";
    }
}

bool ColorVisionOn() {
    const IconPanel* settings = IconPanel::instance.Get();
    return settings && settings->colorVision;
}

void KindGlyph::Refresh() {
    std::string picture;
    if (ColorVisionOn()) {
        // A live block takes precedence; the tile is looked at only without one, and counts once
        // it has a quest.
        if (const Block* b = block.Get()) {
            picture = KindGlyphPicture(b->type);
        } else if (const ObjectiveUIController* t = tile.Get(); t && t->quest) {
            picture = KindGlyphPicture(t->quest->type);
        }
    }
    GameObject* shown = glyph.Get();
    if (!shown) return;
    // Written only on a change, so a still board stays still.
    if (!picture.empty()) {
        if (SpriteRenderer* s = sprite.Get(); s && s->sprite != picture) s->sprite = picture;
        if (Image* i = image.Get(); i && i->sprite != picture) i->sprite = picture;
    }
    // With no glyph wanted, the last picture stays on the hidden object.
    if (shown->activeSelf() != !picture.empty()) shown->SetActive(!picture.empty());
}

}  // namespace cl
