// SPDX-License-Identifier: MIT
#include "board/BlockMovement.hpp"

#include "board/Block.hpp"
#include "board/Feedback.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "board/rules/DropRule.hpp"
#include "board/rules/Thresholds.hpp"
#include "flow/GameManager.hpp"
#include "platform/Camera.hpp"
#include "platform/FrameTime.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Tween.hpp"

namespace cl {
namespace {

// A carried block hovers at z = -2 over blocks at z = -1, so this 3-D reach is 0.75 across.
constexpr float kReach = 1.25f;
// Far wider than kReach, so a release reports the nearest block even when it is out of reach.
// OnPointerUp then compares the distance with kReach itself and sends the carried block home.
constexpr float kReleaseSearch = 9999.0f;

}  // namespace

void BlockMovement::Start() {
    block = Ref<Block>(gameObject().GetComponent<Block>());
}

// The timer runs down whether or not a drag is on and may go well below zero. OnPointerDrag
// searches once it is negative and then sets it back to 0.1.
void BlockMovement::Update() {
    dragCheckTimer -= frameTime().deltaTime;
    if (shaking && frameTime().time >= shakeEndsAt_) shaking = false;
}

bool BlockMovement::CanUse() const {
    const GameManager* game = GameManager::instance.Get();
    return game && game->CanMove();
}

bool BlockMovement::InPickerCell() const {
    const Block* self = block.Get();
    const GridItem* cell = self ? self->gridItem.Get() : nullptr;
    return cell && cell->picker;
}

// The end time must be set together with the flag: Update clears `shaking` by comparing the clock
// with shakeEndsAt_, not by asking the tween.
void BlockMovement::Shake() {
    if (shaking) return;
    shaking = true;
    shakeEndsAt_ = frameTime().time + kShakeSeconds;
    tweens().ShakePosition(transform(), kShakeSeconds, 0.05f, 10, 2.0f, true);
    PlayLightImpact(engine());
}

void BlockMovement::OnPointerDown(const PointerEvent&) {
    if (!CanUse()) return;
    if (!InPickerCell()) {
        PlaySoundIfIdle(&AudioManager::tapSound);
        Shake();
        return;
    }
    PlaySoundIfIdle(&AudioManager::pickUpSound);
    startPos = transform().position();
    // First half of the move. The release fills in secondBlock and calls Change(), so the block
    // must be registered here, at the press.
    if (GridManager* grid = GridManager::instance.Get()) grid->firstBlock = block;
    // Lifts the block one unit in z, from -1 to -2, so it passes over the others. startPos was
    // taken before the lift, so a return to it also undoes the lift.
    transform().SetPosition(startPos - glm::vec3(0.0f, 0.0f, 1.0f));
    tweens().Scale(transform(), transform().localScale * 1.25f, 0.1f);
}

void BlockMovement::OnPointerDrag(const PointerEvent& event) {
    if (!CanUse() || !InPickerCell()) return;
    if (const Camera* camera = Camera::main(scene())) {
        // The depth handed over is the camera's z negated: 10 for a camera at z = -10. Just x and
        // y of the result are used, and the block keeps its lifted z.
        const glm::vec3 world = camera->ScreenToWorldPoint(
            glm::vec3(event.position, -camera->transform().position().z));
        const glm::vec3 at = transform().position();
        transform().SetPosition(glm::vec3(world.x, world.y, at.z));
    }
    // The block follows the pointer on every drag event, but the search over all blocks and the
    // preview run about ten times a second at most.
    if (dragCheckTimer >= 0.0f) return;

    Block* target = FindNearest(kReach, true);
    GridManager* grid = GridManager::instance.Get();
    Block* self = block.Get();
    // The preview is rebuilt when the target changes, not on each search. The old group is cleared
    // first because the new cells are appended to `marked`.
    if (target && lastNearest.Get() != target && grid && self) {
        ClearMarked(0.1f);
        GridItem* targetCell = target->gridItem.Get();
        GridItem* ownCell = self->gridItem.Get();
        if (targetCell && ownCell) {
            const GridItemList group = grid->CheckMergeOnDrag(*targetCell, *ownCell);
            for (GridItem* cell : group)
                marked.emplace_back(cell);
            const int n = GridManager::GroupSize(group);
            // Every cell of the group is in `marked`, but the highlight starts at kBlastGroupSize.
            // From kBombGroupSize on, members of the carried block's own type also show the bomb
            // picture, while other members of the group just get the highlight.
            if (n >= rules::kBlastGroupSize) {
                for (GridItem* cell : group) {
                    Block* member = cell->liveBlock();
                    if (!member) continue;
                    Highlight(*member);
                    if (n >= rules::kBombGroupSize && member->type == self->type)
                        member->SetBombImage(true);
                }
            }
        }
    }
    if (!target && !marked.empty()) ClearMarked(0.1f);
    // Stored even when it is null: a block that leaves its target and comes back to it counts as a
    // change and gets its preview again.
    lastNearest = Ref<Block>(target);
    dragCheckTimer = 0.1f;
}

// Ends the carry in one of three ways: out of reach returns home, an acceptable target makes the
// move, and a refusing one shakes while the carried block goes back.
void BlockMovement::OnPointerUp(const PointerEvent&) {
    if (!CanUse() || !InPickerCell()) return;
    float distance = 0.0f;
    // Unlike the drag search, this one takes blocks that refuse the drop too, so that the refusing
    // block can be found and shaken below.
    Block* nearest = FindNearest(kReleaseSearch, false, &distance);
    if (!nearest) return;
    Block* self = block.Get();
    if (!self) return;

    // A distance of exactly kReach still counts as a hit. With a z gap of 1 and 0.75 sideways, the
    // distance is sqrt(1 + 0.5625) = 1.25, which passes here although the drag search, being
    // strict, leaves it out.
    if (distance > kReach) {
        ClearMarked(0.1f);
        lastNearest.Reset();
        ReturnToStart();
        PlaySoundIfIdle(&AudioManager::refusedSound);
        return;
    }
    const GridItem* nearestCell = nearest->gridItem.Get();
    const bool acceptable =
        nearestCell && rules::MayDropOnto(self->type, nearest->type, nearestCell->picker);
    if (acceptable) {
        // Clear the preview before Change(): ClearMarked looks up the block each cell holds at the
        // time of the call.
        ClearMarked(0.09f);
        if (GridManager* grid = GridManager::instance.Get()) {
            grid->secondBlock = Ref<Block>(nearest);
            grid->Change();
        }
        tweens().Scale(transform(), glm::vec3(1.0f), 0.1f);
        PlaySoundAlways(&AudioManager::popSound);
        return;
    }
    ClearMarked(0.1f);
    lastNearest.Reset();
    // Kill before the new move: the pick-up swell may still be running and would go on writing the
    // scale that is set to 1 below.
    tweens().Kill(&transform());
    tweens().Move(transform(), startPos, 0.2f);
    if (auto* other = nearest->gameObject().GetComponent<BlockMovement>()) other->Shake();
    transform().localScale = glm::vec3(1.0f);
    PlaySoundIfIdle(&AudioManager::refusedSound);
}

void BlockMovement::ReturnToStart() {
    tweens().Kill(&transform());
    tweens().Move(transform(), startPos, 0.2f);
    transform().localScale = glm::vec3(1.0f);
}

// The reach is the first bestDistance, and each closer block lowers it. When nothing qualifies the
// result is null and `distance` receives the reach unchanged.
Block* BlockMovement::FindNearest(float reach, bool onlyTargets, float* distance) const {
    const Block* self = block.Get();
    const glm::vec3 here = transform().position();
    Block* best = nullptr;
    float bestDistance = reach;
    for (GameObject* object : scene().FindGameObjectsWithTag("Block")) {
        if (object == &gameObject()) continue;
        Block* other = object->GetComponent<Block>();
        if (!other) continue;
        const float d = glm::distance(here, object->transform().position());
        if (!(d < bestDistance)) continue;
        if (onlyTargets) {
            const GridItem* cell = other->gridItem.Get();
            // Without a cell or an own block the drop rule cannot be asked, so such a block is no
            // target.
            if (!cell || !self || !rules::MayDropOnto(self->type, other->type, cell->picker))
                continue;
        }
        best = other;
        bestDistance = d;
    }
    if (distance) *distance = bestDistance;
    return best;
}

void BlockMovement::Highlight(Block& target) {
    target.SetEffect(true);
    // Jumps any fall or swell to its end; a blast still ends on its own clock (Block::Blast).
    tweens().Complete(&target.transform());
    // An absolute scale, not a factor on the current one, so highlighting a block twice does not
    // make it grow further.
    tweens().Scale(target.transform(), glm::vec3(1.1f), 0.1f);
}

void BlockMovement::RemoveHighlight(Block& target, float seconds) {
    target.SetEffect(false);
    tweens().Complete(&target.transform());
    tweens().Scale(target.transform(), glm::vec3(1.0f), seconds);
    const Block* self = block.Get();
    // Mirrors the condition under which OnPointerDrag sets the bomb picture, so blocks of another
    // type keep their picture untouched.
    if (self && target.type == self->type) target.SetBombImage(false);
}

void BlockMovement::ClearMarked(float seconds) {
    // Acts on each cell's block as it is now: the block that was highlighted may have moved on.
    for (const Ref<GridItem>& cellRef : marked)
        if (GridItem* cell = cellRef.Get())
            if (Block* current = cell->liveBlock()) RemoveHighlight(*current, seconds);
    marked.clear();
}

}  // namespace cl
