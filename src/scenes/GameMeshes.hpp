// SPDX-License-Identifier: MIT
// GameMeshes: the board's meshes that the engine's own kinds do not cover, put together from its
// shapes in the MeshBook: the bomb (a round body with a metal cap and a short fuse, so its spin
// shows) and the bevelled piece a brick shatters into.
#pragma once

#include "platform/Renderers.hpp"

namespace cl {

struct GameMeshKinds {
    MeshKind bomb;
    MeshKind brickPiece;
};

// Registers the meshes the first time it is called, from whichever thread, and gives their kinds.
const GameMeshKinds& GameMeshes();

}  // namespace cl
