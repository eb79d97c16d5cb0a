// SPDX-License-Identifier: MIT
// The board's own meshes: inside the unit box and facing out like the engine's, the bomb's cap
// and fuse in their own colours while its body takes the material's.
#include <gtest/gtest.h>

#include <set>

#include "platform/MeshBook.hpp"
#include "platform/render/detail/MeshData.hpp"
#include "scenes/GameMeshes.hpp"
#include "support/MeshChecks.hpp"

namespace cl {
namespace {

TEST(GameMeshes, FitTheUnitBoxFaceOutAndColourOnlyTheBombsCapAndFuse) {
    const GameMeshKinds& kinds = GameMeshes();
    EXPECT_NE(kinds.bomb, kinds.brickPiece);
    EXPECT_EQ(&GameMeshes(), &kinds);

    const MeshData bomb = MeshData::Build(MeshBook::Parts(kinds.bomb));
    ExpectInUnitBoxAndFacingOut(bomb, "bomb");
    std::set<float> partReds;
    int bodyVertices = 0;
    for (const MeshVertex& v : bomb.vertices) {
        if (v.partColor.a == 0.0f)
            ++bodyVertices;
        else
            partReds.insert(v.partColor.r);
    }
    EXPECT_EQ(partReds.size(), 2u) << "the cap and the fuse";
    EXPECT_GT(bodyVertices, static_cast<int>(bomb.vertices.size()) / 2) << "the body";

    const MeshData piece = MeshData::Build(MeshBook::Parts(kinds.brickPiece));
    ExpectInUnitBoxAndFacingOut(piece, "brick piece");
    for (const MeshVertex& v : piece.vertices)
        EXPECT_EQ(v.partColor.a, 0.0f);
}

}  // namespace
}  // namespace cl
