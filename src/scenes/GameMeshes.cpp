// SPDX-License-Identifier: MIT
#include "scenes/GameMeshes.hpp"

#include "platform/MeshBook.hpp"

namespace cl {

const GameMeshKinds& GameMeshes() {
    static const GameMeshKinds kinds = [] {
        GameMeshKinds made{};
        // The body sits a little low, so the cap and the fuse stay inside the unit box.
        made.bomb =
            MeshBook::Register("bomb", {MeshPart::Sphere(0.42f, 28, 16, {0.0f, -0.06f, 0.0f}),
                                        MeshPart::Cylinder({0.0f, 0.3f, 0.0f}, 0.15f, 0.11f, 18)
                                            .Colored({0.62f, 0.64f, 0.70f, 1.0f}),
                                        MeshPart::Cylinder({0.05f, 0.41f, 0.0f}, 0.035f, 0.09f, 8)
                                            .Colored({0.86f, 0.70f, 0.45f, 1.0f})});
        made.brickPiece =
            MeshBook::Register("brick-piece", {MeshPart::RoundedBox(glm::vec3(1.0f), 0.16f, 1)});
        return made;
    }();
    return kinds;
}

}  // namespace cl
