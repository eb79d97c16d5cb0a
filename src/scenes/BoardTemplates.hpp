// SPDX-License-Identifier: MIT
// The board's templates: builders of a cell, a block (cube, brick with its shards, bomb), the
// goal tile and goal particle, and the blast effects. Every look lives here, behind the
// components' fields, so the board's rules never name a colour or a mesh.
#pragma once

#include <vector>

#include "platform/Renderers.hpp"
#include "platform/Scene.hpp"

namespace cl {

// A cell: its face, child 0 the picker marker (hidden), children 1 and 2 the decorations of an
// open cell.
GameObject& MakeCell(Scene& scene);
// A block tagged "Block": Block, BlockMovement and a touch area; children 0 the cube, 1 the
// brick (its shards inside, inactive rigid bodies), 2 the bomb, then the highlight and the bomb
// picture (both hidden).
GameObject& MakeBlock(Scene& scene);
// The burst a blasted colour block leaves, and a bomb's explosion.
GameObject& MakeBurst(Scene& scene);
GameObject& MakeExplosion(Scene& scene);
// A goal tile of the goal row: icon, count label, check mark (hidden).
GameObject& MakeGoalTile(Scene& scene);
// The particle that flies to a goal tile, a screen element trailing its kind's colours.
GameObject& MakeGoalParticle(Scene& scene);

// The block materials by kind: the eight colours, then the brick's brown.
const std::vector<Material>& BlockMaterials();

}  // namespace cl
