// EditorPanel: the level editor's controls, drawn with Dear ImGui beside the game's view of the
// tiles. One window holds the level list with its "unsaved" mark, undo and redo, duplicate, move
// and delete, the level's moves, colours and goals with what keeps it from being played, the kind
// to paint with, the grid size inputs, Create grid, New level, Save and Play, and the editor's
// last notice; another runs the simulation of the edited level and shows how it plays.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "editor/LevelPlay.hpp"
#include "editor/LevelSimulation.hpp"

namespace cl {

class TileManager;

class EditorPanel {
  public:
    // Simulations start with these settings (the executable, the number of seeds).
    explicit EditorPanel(SimulationSettings simulation) : settings_(std::move(simulation)) {}

    // A window's place and size, in window points.
    struct Area {
        glm::vec2 min{0.0f};
        glm::vec2 size{0.0f};
    };

    // Builds this frame's controls for the scene's TileManager; call between ImGui's frame start
    // and its draw. Operations the designer asks for run at once, between engine frames.
    void Draw(Area controls, Area results);

    // What the Simulate button does: plays the tiles as they are now (not the file) as the edited
    // level. Returns false, with the reason shown in the panel, when it cannot start.
    bool StartSimulation();
    const LevelSimulation& simulation() const { return simulation_; }
    // What the Play button does: the game on the edited level, in its own window.
    bool StartPlay();
    LevelPlay& play() { return play_; }
    // Arguments put before the game's own when Play starts it (tests run it headless).
    void SetPlayArguments(std::vector<std::string> arguments) {
        playArguments_ = std::move(arguments);
    }

  private:
    void DrawControls(Area area);
    void DrawLevelList(TileManager& editor);
    void DrawLevelFields(TileManager& editor);
    void HandleShortcuts(TileManager& editor);
    static bool GuardedButton(const char* label, bool allowed, const std::string& why);
    void DrawResults(Area area);

    SimulationSettings settings_;
    LevelSimulation simulation_;
    LevelPlay play_;
    std::vector<std::string> playArguments_;
    std::string playNotice_;
    std::string simulationNotice_;
    int simulatedLevel_ = -1;
    std::string simulatedDesign_;
    std::vector<std::string> simulatedGoals_;  // "6 red", one per goal of the simulated level
};

}  // namespace cl
