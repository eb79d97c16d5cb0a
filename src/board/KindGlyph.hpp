// SPDX-License-Identifier: MIT
// KindGlyph: the colour-vision mark of a block or a goal tile: while the player has colour vision
// on, every block colour also carries a glyph of its own (a circle for red, a triangle for yellow
// ...), so no rule of the game needs hue alone. It follows the kind as it changes and shows
// nothing on bricks and bombs, which have their own shapes.
#pragma once

#include <string>

#include "levels/BlockType.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Block;
class GameObject;
class Image;
class ObjectiveUIController;
class SpriteRenderer;

// The picture of a colour's glyph ("glyph-red" ...); empty for kinds that are not a colour.
std::string KindGlyphPicture(BlockType kind);
// Whether the player has colour vision on (the settings' switch; off without one).
bool ColorVisionOn();

class KindGlyph : public Component {
  public:
    // What it marks: a block (the glyph a world sprite on it) or a goal tile (a screen image).
    Ref<Block> block;
    Ref<ObjectiveUIController> tile;
    Ref<GameObject> glyph;  // shown while a glyph applies
    Ref<SpriteRenderer> sprite;
    Ref<Image> image;

    // Brings the glyph in line with the kind and the switch now.
    void Refresh();

  protected:
    void Update() override { Refresh(); }
};

}  // namespace cl
