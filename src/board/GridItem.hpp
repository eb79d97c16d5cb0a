// SPDX-License-Identifier: MIT
// GridItem: one cell of the board. It never moves; blocks come and go. Its `block` is a weak
// reference that nobody clears when the block is blasted: the cell reads as empty once the
// block's object is gone.
#pragma once

#include "platform/Component.hpp"
#include "platform/RecycledMemory.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Block;
class GameObject;

class GridItem;
// Cells of the live board: a group, a blast list (made at every step of a cascade and every drag
// preview, so recycled).
using GridItemList = RecycledVector<GridItem*>;

class GridItem : public Component {
  public:
    bool closed = false;  // shows nothing and never holds a block
    bool picker = false;  // the player picks up this cell's block; it never joins a group
    Ref<Block> block;
    int i = 0;               // row, from 0 at the top
    int j = 0;               // column, from 0 at the left
    bool spawnBomb = false;  // a new bomb goes here right after this cell's block is blasted

    // Once, right after the cell is made: sets the fields and switches the looks (a closed cell
    // shows nothing, a picker cell only its marker, an open cell its face and decorations).
    void Init(bool isClosed, int _i, int _j, bool isPicker);
    // Puts the block of blockObj into this cell at once, one unit in front of it.
    void AddBlock(GameObject& blockObj);
    // Forgets the block; the block itself is untouched.
    void RemoveBlock();
    // Destroys the held block: at once and silently (anim false), or after its 0.2 s blast
    // swell (anim true). Leaves `block` as it is. Does nothing when the cell holds no live block.
    void DestroyBlock(bool anim);
    // Makes the block of blockObj this cell's block at once and moves it here in 0.5 s; with
    // spawn it first appears just above the board (y = 6).
    void AddAndMoveBlock(GameObject& blockObj, bool spawn);

    // The held block while its object exists (a block being blasted still counts), or nullptr.
    Block* liveBlock() const { return block.Get(); }
};

}  // namespace cl
