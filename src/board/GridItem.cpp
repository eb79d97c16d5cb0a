// SPDX-License-Identifier: MIT
#include "board/GridItem.hpp"

#include "board/Block.hpp"
#include "platform/GameObject.hpp"
#include "platform/Renderers.hpp"
#include "platform/Tween.hpp"

namespace cl {
namespace {

void SetChildActive(Transform& transform, int index, bool active) {
    if (Transform* child = transform.GetChild(index)) child->gameObject().SetActive(active);
}

// Switches off the renderers rather than the object, so that the object stays active and its
// children can still be shown.
void HideOwnFace(GameObject& object) {
    for (SpriteRenderer* face : object.GetComponents<SpriteRenderer>())
        face->SetEnabled(false);
    for (MeshRenderer* face : object.GetComponents<MeshRenderer>())
        face->SetEnabled(false);
}

}  // namespace

// An open cell that is no picker keeps the looks its template gave it. Child 0 is the picker's
// marker; children 1 and 2 are hidden for closed and picker cells alike.
void GridItem::Init(bool isClosed, int _i, int _j, bool isPicker) {
    closed = isClosed;
    picker = isPicker;
    i = _i;
    j = _j;
    if (isClosed) {
        HideOwnFace(gameObject());
        SetChildActive(transform(), 1, false);
        SetChildActive(transform(), 2, false);
    }
    if (isPicker) {
        SetChildActive(transform(), 1, false);
        SetChildActive(transform(), 2, false);
        HideOwnFace(gameObject());
        SetChildActive(transform(), 0, true);
    }
}

// Links both ways: the cell refers to the block and the block to the cell. An object without a
// Block leaves the cell empty and is not moved.
void GridItem::AddBlock(GameObject& blockObj) {
    Block* added = blockObj.GetComponent<Block>();
    block = Ref<Block>(added);
    if (!added) return;
    blockObj.transform().SetPosition(transform().position() - glm::vec3(0.0f, 0.0f, 1.0f));
    added->gridItem = Ref<GridItem>(this);
}

// Clears one side of the link only; the block's gridItem still names this cell until another cell
// takes the block.
void GridItem::RemoveBlock() {
    block.Reset();
}

void GridItem::DestroyBlock(bool anim) {
    Block* held = block.Get();
    if (!held) return;
    if (!anim) {
        scene().Destroy(held->gameObject());
        return;
    }
    held->Blast(i);
}

// The links are set before the move starts, so the cell counts as filled while the block is still
// on its way.
void GridItem::AddAndMoveBlock(GameObject& blockObj, bool spawn) {
    Block* added = blockObj.GetComponent<Block>();
    block = Ref<Block>(added);
    if (!added) return;
    added->gridItem = Ref<GridItem>(this);
    Transform& moved = blockObj.transform();
    const glm::vec3 home = transform().position() - glm::vec3(0.0f, 0.0f, 1.0f);
    // A spawned block starts in this cell's column and at its final depth, so it only falls;
    // otherwise the move starts from where the block is now.
    if (spawn) moved.SetPosition(glm::vec3(transform().position().x, 6.0f, home.z));
    Tween& move = tweens().Move(moved, home, 0.5f);
    // A block bound for a picker cell makes a half turn on its way, as long as the move itself;
    // elsewhere it lands with a bounce.
    if (picker)
        tweens().RotateBy(moved, glm::vec3(180.0f, 0.0f, 0.0f), 0.5f).SetEase(Ease::Linear);
    else
        move.SetEase(Ease::OutBounce);
}

}  // namespace cl
