// SPDX-License-Identifier: MIT
// Block: one block of the board (a colour cube, a brick or a bomb) with its looks, its blast
// animation, its shattering and the priming of a bomb. Children of its object: 0 the cube, 1 the
// brick, 2 the bomb. Blocks travel between cells; the cell named by gridItem holds it.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "levels/BlockType.hpp"
#include "platform/Component.hpp"
#include "platform/RecycledMemory.hpp"
#include "platform/Ref.hpp"
#include "platform/Renderers.hpp"
#include "platform/Routine.hpp"
#include "platform/Scene.hpp"

namespace cl {

class BoxCollider;
class GridItem;

class Block : public Component {
  public:
    // Seconds a blasted block swells before it is gone.
    static constexpr float kBlastSeconds = 0.2f;

    RecycledVector<Material> mats;  // by BlockType value; 0..7 the colours, 8 a block made a brick
    RecycledVector<Prefab> explosionTemplates;  // 0 a colour block's burst, 1 a bomb's explosion
    BlockType type = BlockType::RED;
    BlockType oldType = BlockType::CLEAR;  // the kind before it became a bomb
    Ref<GridItem> gridItem;
    bool readyForBoom = false;       // primed: its 3x3 area blasts in the next blast run
    Ref<GameObject> bombObject;      // the bomb's body, which spins and grows when primed
    Ref<GameObject> shatterObjects;  // parent of the brick's pieces (inactive rigid bodies)
    Ref<GameObject> effect;          // the drag preview's highlight
    Ref<GameObject> bombImgObject;   // marks a previewed block of a group big enough for a bomb
    Ref<BoxCollider> collider;       // what presses and drags hit; taken at Start
    glm::vec3 colliderStartSize{0.0f};

    // Gives the block its looks by its current type: a bomb or a brick only switches children;
    // any other block draws one random colour index (always, whatever defType) and becomes
    // defType, or the drawn colour when defType is RAINBOW.
    void Init(BlockType defType);
    // Makes the block one of `kind` (its former kind `oldKind`) with the looks to match, drawing
    // nothing: for a board set from the rule engine's values (the fast simulator's hand-back).
    void ShowKind(BlockType kind, BlockType oldKind);
    // The block's end: brick pieces fly off, or a burst (an explosion for a bomb) is left behind;
    // the block's object is removed at the end of the frame. Runs once, however often called.
    void Destroy();
    // Primes a bomb: ticking sound, spin and growth of its body; readyForBoom is set at once.
    void ReadyForBoom();
    // oldType = type, then type = BOMB; nothing else.
    void SetBomb();
    void SetBombImage(bool b);
    void SetEffect(bool set);

    // The blast: the block comes forward by row × 0.1, swells for kBlastSeconds and is then
    // destroyed with the explosion sound. The destruction runs on a routine of the block itself,
    // so completing or killing the block's tweens (the drag highlight does both) cannot cancel
    // it. A block already blasting is left alone: it goes once.
    void Blast(int row);
    // True from Blast until the block is gone.
    bool blasting() const { return blasting_; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    Routine BlastRoutine();
    void Shatter();

    Ref<MeshRenderer> cube_;  // the cube's renderer: the first in the block's hierarchy
    bool blasting_ = false;
    bool destroyed_ = false;
};

}  // namespace cl
