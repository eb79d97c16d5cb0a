// SPDX-License-Identifier: MIT
#include "board/BoardHints.hpp"

#include "board/Block.hpp"
#include "board/BoardWatch.hpp"
#include "board/DragHand.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "board/MoveSearch.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelManager.hpp"
#include "platform/FrameTime.hpp"
#include "platform/GameObject.hpp"
#include "platform/PointerInput.hpp"
#include "platform/Store.hpp"
#include "platform/Tween.hpp"

namespace cl {
namespace {

// The first picker block and the first bomb on the board, in row order.
struct BombDrop {
    Block* picker = nullptr;
    Block* bomb = nullptr;
};

// Either pointer may stay null, and the caller needs both. Blasting blocks are passed over, and a
// bomb in a picker cell counts neither as the block to carry nor as the target.
BombDrop FindBombDrop(const GridManager& grid) {
    BombDrop drop;
    for (int i = 0; i < grid.gridMap.rows(); ++i)
        for (int j = 0; j < grid.gridMap.columns(); ++j) {
            const GridItem* cell = grid.gridMap.At(i, j);
            Block* block = cell ? cell->liveBlock() : nullptr;
            if (!block || block->blasting()) continue;
            if (cell->picker && !drop.picker && block->type != BlockType::BOMB) drop.picker = block;
            if (!cell->picker && !drop.bomb && block->type == BlockType::BOMB) drop.bomb = block;
        }
    return drop;
}

}  // namespace

void BoardHints::Update() {
    const long inputs = input().inputCount();
    // inputsSeen_ starts at -1, so the first update just records the count and inputs made before
    // it are not taken for a touch.
    const bool touched = inputsSeen_ >= 0 && inputs != inputsSeen_;
    inputsSeen_ = inputs;
    // Runs before the checks below, so a touch takes the hand away even when the game no longer
    // allows a move.
    if (touched) {
        Hide();
        idle_ = 0.0f;
    }

    GridManager* grid = GridManager::instance.Get();
    const GameManager* game = GameManager::instance.Get();
    const LevelManager* levels = LevelManager::instance.Get();
    GameObject* picture = hand.Get();
    // Level 0's tutorial moves the hand itself; before the start tap and after the end there
    // is no play to help with.
    if (!grid || !game || !picture || !game->started || !game->CanMove() ||
        (levels && levels->levelID == 0) || input().isHeld()) {
        // The wait starts over rather than pausing: six seconds must pass without a break after
        // play becomes possible again or the pointer is let go.
        idle_ = 0.0f;
        return;
    }
    // A shown hint stays until the next input hides it, and the idle time does not build up
    // meanwhile or while blocks are still moving.
    if (showing_ != Showing::Nothing || !BoardSettled(engine())) {
        idle_ = 0.0f;
        return;
    }

    Store& store = this->store();
    // The bomb hint does not wait for the idle time. Its key is written after Show succeeds, so a
    // hand that could not be shown leaves the hint for a later frame.
    if (store.GetInt(kBombHintKey, 0) == 0) {
        const BombDrop drop = FindBombDrop(*grid);
        if (drop.picker && drop.bomb &&
            Show(drop.picker->gameObject(), drop.bomb->gameObject(), Showing::Bomb)) {
            store.SetInt(kBombHintKey, 1);
            return;
        }
    }

    idle_ += frameTime().deltaTime;
    if (idle_ < kIdleSeconds) return;
    // Reset before the search, so if no move is found the next attempt comes after another full
    // wait and not on every frame.
    idle_ = 0.0f;
    const std::optional<BoardMove> move = ChooseMove(*grid);
    const Block* carried = move ? move->carried.Get() : nullptr;
    const Block* target = move ? move->target.Get() : nullptr;
    if (carried && target) Show(carried->gameObject(), target->gameObject(), Showing::Move);
}

bool BoardHints::Show(const GameObject& from, const GameObject& to, Showing what) {
    GameObject* picture = hand.Get();
    if (!picture) return false;
    // showing_ changes after the hand is really up. Setting it earlier would leave Update waiting
    // on a hint that is not there.
    if (!ShowDragHand(tweens(), scene(), *picture, from.transform(), to.transform())) return false;
    showing_ = what;
    return true;
}

void BoardHints::Hide() {
    // Without a hint of its own this leaves the hand alone, so input during the tutorial does not
    // hide the hand the tutorial moves.
    if (showing_ == Showing::Nothing) return;
    showing_ = Showing::Nothing;
    HideDragHand(tweens(), hand.Get());
}

}  // namespace cl
