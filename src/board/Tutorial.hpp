// SPDX-License-Identifier: MIT
// Tutorial: what makes each of the first four levels (by the player's level number) teach one
// thing: fixed colours over the freshly built board, and on level 0 the hand showing the drag.
#pragma once

namespace cl {

class GameObject;
class GridMap;
class Scene;
class TweenEngine;

// Lays the level's scripted kinds over the built board, cell by cell in row order (Block::Init,
// so one random number is drawn per scripted cell). Levels 4 and above have no script. A
// scripted cell without a block is reported on stderr and skipped.
void ColourTutorialCells(const GridMap& map, int levelNumber);

// Level 0's hint: `hand` shows the drag of the picker block at (2, 2) onto (0, 2), looping until
// the level ends. Reported on stderr, and nothing shown, when the board lacks that drag.
void ShowTutorialHand(TweenEngine& tweens, Scene& scene, const GridMap& map, GameObject* hand);

}  // namespace cl
