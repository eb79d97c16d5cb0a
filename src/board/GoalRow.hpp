// SPDX-License-Identifier: MIT
// GoalRow: the on-screen row of goal tiles and the particles that fly to them. A tile stands in
// its slot of the row; every blasted block that counts for an open goal sends a particle from its
// cell to that goal's tile, which credits the goal when it arrives.
#pragma once

#include <functional>

#include "levels/BlockType.hpp"
#include "platform/Scene.hpp"

namespace cl {

class GameObject;
class GridItem;
class Quest;
class TweenEngine;

// Anchored x of goal slot k in a row of `slots` slots: 80 units apart, the row centred.
float GoalSlotX(int slots, int k);

// Makes the tile of `quest` from `tileTemplate` under `parent` (none: the scene root), in slot k
// of a row of `slots`, binds it to the goal and records it as the goal's questTracker.
void MakeGoalTile(Scene& scene, const Prefab& tileTemplate, GameObject* parent, int slots, int k,
                  Quest& quest);

// True when a blasted block of goal kind `kind` counts for `quest`: its kind, or any block for a
// RAINBOW goal. Completed goals take nothing more.
bool CountsFor(const Quest& quest, BlockType kind);

// Sends a particle coloured for `kind` from the screen point of `from` (under `canvas`) to the
// tile of `quest`: it waits 0.2 s, flies for 0.16 + 0.08 h s (h: the block's place in the blast
// order), credits the goal on arrival and is removed 0.1 s later, so the board's goal check sees
// the credit before the last removal. `onRemoved` runs right after the removal.
void LaunchGoalParticle(TweenEngine& tweens, Scene& scene, const Prefab& particleTemplate,
                        GameObject* canvas, const GridItem& from, Quest& quest, BlockType kind,
                        int h, std::function<void()> onRemoved);

}  // namespace cl
