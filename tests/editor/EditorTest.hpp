// SPDX-License-Identifier: MIT
// EditorTest: the editor scene of the real scene list on a level file in a temporary assets
// root, with helpers to read its tiles and drive its inputs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/Levels.hpp"
#include "editor/Dropdown.hpp"
#include "editor/InputField.hpp"
#include "editor/Tile.hpp"
#include "editor/TileManager.hpp"
#include "platform/Camera.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Resources.hpp"
#include "platform/TextFile.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/EditorScene.hpp"
#include "scenes/SceneList.hpp"

namespace cl {

namespace fs = std::filesystem;
using TileType = TileManager::TileType;
inline constexpr float kFrame = 1.0f / 60.0f;

// The editor scene of the real scene list, on a level file in a temporary assets root, with a
// clipboard that records what it is given.
class EditorTest : public ::testing::Test {
  protected:
    TemporaryDirectory root{"chromalift-editor-"};
    Engine engine;
    std::vector<std::string> copied;

    fs::path levelFile() const { return root.path() / "Assets" / "Resources" / "level.json"; }

    // A catalogue of one level per design text, each with its own move limit to tell them apart.
    void WriteCatalogue(const std::vector<std::string>& designs) {
        Levels::LevelList list;
        for (std::size_t i = 0; i < designs.size(); ++i)
            list.levels.push_back({static_cast<int>(10 + i), 4, {{11, 5}}, designs[i]});
        WriteFileText(Levels::WriteLevelList(list));
    }
    void WriteFileText(const std::string& text) {
        fs::create_directories(levelFile().parent_path());
        ASSERT_TRUE(WriteTextFileAtomically(levelFile(), text));
    }
    std::string FileText() const { return ReadTextFile(levelFile(), 1 << 20).value_or(""); }

    void Open() {
        engine.SetResources(std::make_unique<Resources>(root.path()));
        engine.SetSceneList(GameScenes());
        engine.LoadScene(kEditorSceneIndex);
        engine.Step(kFrame);
        editor().clipboard = [this](const std::string& text) {
            copied.push_back(text);
            return true;
        };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(kFrame);
    }

    TileManager& editor() { return *TileManager::instance; }
    Levels::LevelList& catalogue() { return Levels::instance->levels; }
    Dropdown& levelList() { return *editor().levelDropDown; }

    std::vector<int> Types() {
        std::vector<int> types;
        for (const Tile* tile : editor().tiles())
            types.push_back(static_cast<int>(tile->type));
        return types;
    }
    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (const Tile* tile : editor().tiles())
            labels.push_back(tile->tileText->text);
        return labels;
    }
    void SetSize(const std::string& width, const std::string& height) {
        editor().widthInput->text = width;
        editor().heightInput->text = height;
    }
    // A press on one tile, a drag to another and the release there, a frame each.
    void Stroke(const Tile& from, const Tile& to) {
        engine.input().Press(ScreenPointOf(from));
        Frames(1);
        engine.input().Move(ScreenPointOf(to));
        Frames(1);
        engine.input().Release(ScreenPointOf(to));
        Frames(1);
    }
    glm::vec2 ScreenPointOf(const Tile& tile) {
        return glm::vec2(
            Camera::main(engine.scene())->WorldToScreenPoint(tile.transform().position()));
    }
};

}  // namespace cl
