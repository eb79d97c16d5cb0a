// SPDX-License-Identifier: MIT
#include "scenes/SceneList.hpp"

#include "scenes/EditorScene.hpp"
#include "scenes/PlayScene.hpp"

namespace cl {

// Returns the scene builders in index order, so BuildPlayScene has to stay first to match
// kPlaySceneIndex.
std::vector<SceneBuilder> GameScenes() {
    return {BuildPlayScene, BuildEditorScene};
}

}  // namespace cl
