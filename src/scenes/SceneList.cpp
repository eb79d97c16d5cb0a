#include "scenes/SceneList.hpp"

#include "scenes/PlayScene.hpp"

namespace cl {

std::vector<Engine::SceneBuilder> GameScenes() { return {BuildPlayScene}; }

}  // namespace cl
